# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 the Morventa developers
# Writes the manual page morventa.6 in Russian or English: name, synopsis and options from the
# built program's --help in that language (the one table of options), the other sections from
# an include file in the same language.
# -DPROGRAM=<morventa> -DLANGUAGE=<ru|en> -DINCLUDE=<morventa.6.in> -DVERSION=<2.0 beta> -DOUT=<morventa.6>
cmake_minimum_required(VERSION 3.22)
if(LANGUAGE STREQUAL "en")
  set(help_language en)
  set(heading_name NAME)
  set(heading_synopsis SYNOPSIS)
  set(heading_options OPTIONS)
  set(manual Games)
else()
  set(help_language ru)
  set(heading_name ИМЯ)
  set(heading_synopsis ОБЗОР)
  set(heading_options ПАРАМЕТРЫ)
  set(manual Игры)
endif()
execute_process(COMMAND ${CMAKE_COMMAND} -E env MORVENTA_HELP_LANGUAGE=${help_language} ${PROGRAM} --help
                OUTPUT_VARIABLE help RESULT_VARIABLE result
                ENCODING UTF-8)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "${PROGRAM} --help failed: ${result}")
endif()

# roff: a backslash is \e, a minus sign \-; a line may not start with a dot or an apostrophe.
function(roff_escape text out)
  string(REPLACE "\\" "\\e" text "${text}")
  string(REPLACE "-" "\\-" text "${text}")
  if(text MATCHES "^[.']")
    set(text "\\&${text}")
  endif()
  set(${out} "${text}" PARENT_SCOPE)
endfunction()

string(REPLACE "\n" ";" lines "${help}")
set(synopsis "")
set(name "")
set(options "")
set(part usage)
foreach(line IN LISTS lines)
  if(line STREQUAL "")
    if(part STREQUAL "usage")
      set(part between)
    elseif(part STREQUAL "options")
      set(part done)
    endif()
  elseif(part STREQUAL "usage")
    set(usage "")
    if(line MATCHES "^[^ ].*: (morventa.*)$")
      set(usage "${CMAKE_MATCH_1}")
    elseif(line MATCHES "^ +(morventa.*)$")
      set(usage "${CMAKE_MATCH_1}")
    endif()
    if(NOT usage STREQUAL "")
      roff_escape("${usage}" s)
      string(REGEX REPLACE "^morventa" "\\\\fBmorventa\\\\fR" s "${s}")
      if(NOT synopsis STREQUAL "")
        string(APPEND synopsis ".br\n")
      endif()
      string(APPEND synopsis "${s}\n")
    else()
      # The line after the synopsis tells what the program is.
      string(REGEX REPLACE ":.*" "" name "${line}")
    endif()
  elseif(part STREQUAL "between" AND line MATCHES ":$")
    set(part options)
  elseif(part STREQUAL "options" AND line MATCHES "^  ([^ ].*[^ ])  +([^ ].*)$")
    set(names "${CMAKE_MATCH_1}")
    roff_escape("${CMAKE_MATCH_2}" description)
    roff_escape("${names}" names)
    # -h, --help  and  --pdf ФАЙЛ: the names bold, a value's name in italics.
    string(REGEX REPLACE "(\\\\-[^ ,]+)" "\\\\fB\\1\\\\fR" names "${names}")
    string(REGEX REPLACE "\\\\fR ([^ ,]+)$" "\\\\fR \\\\fI\\1\\\\fR" names "${names}")
    string(APPEND options ".TP\n${names}\n${description}\n")
  endif()
endforeach()
if(synopsis STREQUAL "" OR options STREQUAL "" OR name STREQUAL "")
  message(FATAL_ERROR "${PROGRAM} --help is not laid out as this script reads it")
endif()

file(READ ${INCLUDE} extra)
# Its own comment lines at the top stay out of the page.
string(REGEX REPLACE "^(\\.\\\\\"[^\n]*\n)+" "" extra "${extra}")
# The options stand where the include file marks their place.
if(NOT extra MATCHES "\n\\.\\\\\" @OPTIONS@\n")
  message(FATAL_ERROR "${INCLUDE} has no @OPTIONS@ line")
endif()
string(REPLACE "\n.\\\" @OPTIONS@\n" "\n.SH ${heading_options}\n${options}" extra "${extra}")

# The date of the last commit when the build is reproducible, otherwise today.
string(TIMESTAMP date "%Y-%m-%d" UTC)
string(REGEX REPLACE "\\.$" "" name "${name}")
# The first line names the encoding, so that man reads the page as UTF-8 whatever the locale.
get_filename_component(include_name ${INCLUDE} NAME)
set(page "'\\\" -*- coding: UTF-8 -*-
.\\\" Made by cmake/manpage.cmake from morventa --help and dist/${include_name}.
.TH MORVENTA 6 \"${date}\" \"morventa ${VERSION}\" \"${manual}\"
.nh
.SH ${heading_name}
morventa \\- ${name}
.SH ${heading_synopsis}
${synopsis}${extra}")
file(WRITE ${OUT} "${page}")
