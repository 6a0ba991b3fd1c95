# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 the Morventa developers
# The Windows copies, built on Debian by ./package-windows.sh. Two trees, installed by component:
# - "program": what both copies hold: morventa.exe, qt.conf, Qt's Russian texts in translations\,
#   the fonts in fonts\ (cmake/windowsfiles.cmake), the licence;
# - "installed": the installer's catalogues in share\Attributes\, from which the program seeds the
#   user's own folder (%APPDATA%\morventa) at its first start, as the Debian package's copy does;
# - "portable": the zip's Attributes\ and Characters\ beside the exe, the folder the program keeps
#   its data in.
set(MORVENTA_WINDOWS_NAME "Морвента. Генерация персонажа")
set(MORVENTA_PUBLISHER "Morventa")
set(MORVENTA_HOMEPAGE "https://morventa.org/")
set(MORVENTA_ICO ${PROJECT_BINARY_DIR}/morventa.ico)
target_compile_definitions(morventa_model PRIVATE MORVENTA_SHARE_FROM_BIN="share")

install(TARGETS morventa RUNTIME DESTINATION . COMPONENT program)
install(FILES dist/qt.conf DESTINATION . COMPONENT program)
install(FILES LICENSE DESTINATION . RENAME LICENSE.txt COMPONENT program)
# Qt's own texts (the print preview, the file dialog, the buttons of a message): Debian's file,
# found by cmake/windowsfiles.cmake, which puts it beside the built executables too.
install(FILES ${MORVENTA_QTBASE_RU} DESTINATION translations COMPONENT program)

install(DIRECTORY data/Attributes DESTINATION share COMPONENT installed)
install(DIRECTORY data/Attributes DESTINATION . COMPONENT portable)
install(DIRECTORY DESTINATION Characters COMPONENT portable)

# The installer's script: the names and the version from here, the file lists from the script.
configure_file(dist/morventa.nsi.in ${PROJECT_BINARY_DIR}/morventa.nsi @ONLY)
