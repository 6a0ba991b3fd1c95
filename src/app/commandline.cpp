// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 the Morventa developers
#include "commandline.h"

#include <QCommandLineParser>

namespace commandline {

namespace {

// One option of the program. The same rows feed the parser, the error messages and the usage text,
// so an option added here is accepted and listed in the help at once; what it does still has to be
// decided in parse().
struct OptionRow
{
    // Without dashes; dashed() adds them by length. parse() asks for an option by its long name,
    // and the parser counts a short one as the same option, so -h also answers to "help".
    QStringList names;
    QString valueName; // empty for a switch
    QString description;
    // The same in English, for the English manual page.
    QString englishValueName;
    QString englishDescription;
};

// The rows stand in the order in which usageText() prints them.
const QVector<OptionRow> &optionRows()
{
    // Built on the first call and never changed, so the address of a row stays the same for the
    // whole run. repeatedOption() tells rows apart by that address.
    static const QVector<OptionRow> rows = {
        {{QStringLiteral("h"), QStringLiteral("help")},
         {},
         QStringLiteral("показать эту справку и выйти"),
         {},
         QStringLiteral("show this help and exit")},
        {{QStringLiteral("v"), QStringLiteral("version")},
         {},
         QStringLiteral("показать версию программы и выйти"),
         {},
         QStringLiteral("show the program's version and exit")},
        {{QStringLiteral("pdf")},
         QStringLiteral("ФАЙЛ"),
         QStringLiteral("сохранить лист персонажа в ФАЙЛ PDF, не открывая окна"),
         QStringLiteral("FILE"),
         QStringLiteral("save the character's sheet to the PDF FILE without opening a window")},
        {{QStringLiteral("player")},
         QStringLiteral("ИМЯ"),
         QStringLiteral("имя играющего, как в списке играющих"),
         QStringLiteral("NAME"),
         QStringLiteral("the player's name, as in the list of players")},
        {{QStringLiteral("character")},
         QStringLiteral("ИМЯ"),
         QStringLiteral("имя персонажа, сохранённого у этого играющего"),
         QStringLiteral("NAME"),
         QStringLiteral("the name of a character saved under this player")},
    };
    return rows;
}

QString dashed(const QString &name)
{
    // "h" becomes "-h", "pdf" becomes "--pdf".
    return (name.size() == 1 ? QStringLiteral("-") : QStringLiteral("--")) + name;
}

// The left column of the help: "-h, --help" for a switch, "--pdf FILE" for an option with a value.
// The value's name is passed in because it depends on the language.
QString optionSynopsis(const OptionRow &row, const QString &valueName)
{
    QStringList names;
    for (const QString &name : row.names)
        names << dashed(name);
    QString text = names.join(QStringLiteral(", "));
    if (!valueName.isEmpty())
        text += QLatin1Char(' ') + valueName;
    return text;
}

// The one other error this table allows: a value option last, with nothing after it.
QString errorText(const QCommandLineParser &parser, const QStringList &args)
{
    // Meaningful only after a failed parse. Unknown names are looked at first, and only the first
    // is reported. Letters after a single dash are read as separate options, so -pdf is reported
    // as -p.
    const QStringList unknown = parser.unknownOptionNames();
    if (!unknown.isEmpty())
        return QStringLiteral("Неизвестный параметр «%1».").arg(dashed(unknown.first()));
    // For "morventa --player A --pdf" the last argument is --pdf, a value option with nothing to
    // take. The comparison puts two dashes before the name, which fits as long as no value option
    // has a one-letter name.
    for (const OptionRow &row : optionRows())
        for (const QString &name : row.names)
            if (!row.valueName.isEmpty() && args.last() == QStringLiteral("--") + name)
                return QStringLiteral("После параметра «%1» нет значения.").arg(args.last());
    // Reached, for instance, by --help=x, where a switch is given a value.
    return QStringLiteral("Параметры заданы неверно.");
}

// The first option given a second time, under either of its names, as it was written then; empty
// when none was. A second value would silently take the first one's place.
QString repeatedOption(const QCommandLineParser &parser)
{
    QVector<const OptionRow *> seen;
    // The parser lists names as they were written, in order and with repeats: "-h --help" gives
    // "h" and "help". Both lead to the same row, so the second is returned as "--help".
    for (const QString &name : parser.optionNames()) {
        for (const OptionRow &row : optionRows()) {
            if (!row.names.contains(name))
                continue;
            if (seen.contains(&row))
                return dashed(name);
            seen << &row;
        }
    }
    return {};
}

} // namespace

// Takes the arguments with the program's name first, as QCommandLineParser expects. Mistakes in
// form are judged before any option is obeyed, so --help with a stray argument is an error and not
// the help.
StartCommand parse(const QStringList &args)
{
    QCommandLineParser parser;
    for (const OptionRow &row : optionRows())
        parser.addOption(QCommandLineOption(row.names, row.description, row.valueName));

    StartCommand command;
    // parse() only reports failure, where process() would print a message of its own and end the
    // program.
    if (!parser.parse(args)) {
        command.action = StartAction::Error;
        command.error = errorText(parser, args);
        return command;
    }
    if (!parser.positionalArguments().isEmpty()) {
        command.action = StartAction::Error;
        command.error = QStringLiteral("Лишний аргумент «%1».").arg(parser.positionalArguments().first());
        return command;
    }
    if (const QString repeated = repeatedOption(parser); !repeated.isEmpty()) {
        command.action = StartAction::Error;
        command.error = QStringLiteral("Параметр «%1» задан больше одного раза.").arg(repeated);
        return command;
    }
    // Help wins over version, and both win over the rules for --pdf below: "--help --pdf a.pdf"
    // shows the help although the names are lacking.
    if (parser.isSet(QStringLiteral("help"))) {
        command.action = StartAction::Help;
        return command;
    }
    if (parser.isSet(QStringLiteral("version"))) {
        command.action = StartAction::Version;
        return command;
    }

    command.pdfFile = parser.value(QStringLiteral("pdf"));
    command.player = parser.value(QStringLiteral("player"));
    command.character = parser.value(QStringLiteral("character"));
    const bool pdf = parser.isSet(QStringLiteral("pdf"));
    const bool named = parser.isSet(QStringLiteral("player")) || parser.isSet(QStringLiteral("character"));
    // With no option given the command goes back with the action it was created with and empty
    // values.
    if (!pdf && !named)
        return command;
    // An error until proved otherwise: only the last branch below, with all three options present,
    // turns it into Pdf. The first condition that fails picks the message.
    command.action = StartAction::Error;
    if (!pdf)
        command.error = QStringLiteral("Параметры --player и --character нужны только вместе с --pdf.");
    else if (command.pdfFile.isEmpty())
        command.error = QStringLiteral("Не указано имя файла PDF.");
    else if (!parser.isSet(QStringLiteral("player")) || !parser.isSet(QStringLiteral("character")))
        command.error = QStringLiteral("Для --pdf нужны оба параметра: --player и --character.");
    else
        command.action = StartAction::Pdf;
    return command;
}

QString usageText(HelpLanguage language)
{
    const bool russian = language == HelpLanguage::Russian;
    QString text = russian ? QStringLiteral("Использование: morventa [ПАРАМЕТР]…\n"
                                            "       morventa --pdf ФАЙЛ --player ИМЯ --character ИМЯ\n"
                                            "Морвента. Генерация персонажа: без параметров открывает окно "
                                            "программы.\n"
                                            "\n"
                                            "Параметры:\n")
                           : QStringLiteral("Usage: morventa [OPTION]...\n"
                                            "       morventa --pdf FILE --player NAME --character NAME\n"
                                            "Morventa character generator: without options it opens its "
                                            "window.\n"
                                            "\n"
                                            "Options:\n");
    for (const OptionRow &row : optionRows()) {
        const QString synopsis = optionSynopsis(row, russian ? row.valueName : row.englishValueName);
        // Descriptions start in one column, after 2 + 24 + 1 characters. A synopsis longer than 24
        // is not cut but pushes its own description to the right.
        text += QStringLiteral("  ") + synopsis.leftJustified(24) + QLatin1Char(' ') +
                (russian ? row.description : row.englishDescription) + QLatin1Char('\n');
    }
    text += russian ? QStringLiteral("\n"
                                     "Код возврата: 0 при успехе, 1 если лист не удалось сохранить в PDF,\n"
                                     "2 при ошибке в параметрах, 3 без графического сеанса.\n")
                    : QStringLiteral("\n"
                                     "Exit status: 0 on success, 1 if the sheet could not be saved as PDF,\n"
                                     "2 on an error in the options, 3 without a graphical session.\n");
    return text;
}

HelpLanguage helpLanguageFromEnvironment()
{
    // Only the exact value "en" selects English; an unset variable, "EN" or "en_US" gives Russian.
    return qEnvironmentVariable("MORVENTA_HELP_LANGUAGE") == QLatin1String("en") ? HelpLanguage::English
                                                                                 : HelpLanguage::Russian;
}

QString noDisplayText()
{
    return QStringLiteral("morventa: для окна программы нужен графический сеанс (X11 или Wayland), "
                          "а его нет.\n"
                          "Лист персонажа сохраняется в PDF и без него: "
                          "morventa --pdf ФАЙЛ --player ИМЯ --character ИМЯ.\n"
                          "Все параметры: morventa --help.\n");
}

QString versionText()
{
    // The two literals are joined at compile time, so MORVENTA_VERSION must be defined as a quoted
    // string. Unlike the other texts here, this one has no line break at its end.
    return QStringLiteral("morventa " MORVENTA_VERSION);
}

} // namespace commandline
