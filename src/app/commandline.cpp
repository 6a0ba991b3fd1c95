// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 the Morventa developers
#include "commandline.h"

#include <QCommandLineParser>

namespace commandline {

namespace {

struct OptionRow
{
    QStringList names;
    QString valueName; // empty for a switch
    QString description;
};

const QVector<OptionRow> &optionRows()
{
    static const QVector<OptionRow> rows = {
        {{QStringLiteral("h"), QStringLiteral("help")}, {}, QStringLiteral("показать эту справку и выйти")},
        {{QStringLiteral("v"), QStringLiteral("version")},
         {},
         QStringLiteral("показать версию программы и выйти")},
        {{QStringLiteral("pdf")},
         QStringLiteral("ФАЙЛ"),
         QStringLiteral("сохранить лист персонажа в ФАЙЛ PDF, не открывая окна")},
        {{QStringLiteral("player")},
         QStringLiteral("ИМЯ"),
         QStringLiteral("имя игрока, как в списке игроков")},
        {{QStringLiteral("character")},
         QStringLiteral("ИМЯ"),
         QStringLiteral("имя персонажа, сохранённого у этого игрока")},
    };
    return rows;
}

QString dashed(const QString &name)
{
    return (name.size() == 1 ? QStringLiteral("-") : QStringLiteral("--")) + name;
}

QString optionSynopsis(const OptionRow &row)
{
    QStringList names;
    for (const QString &name : row.names)
        names << dashed(name);
    QString text = names.join(QStringLiteral(", "));
    if (!row.valueName.isEmpty())
        text += QLatin1Char(' ') + row.valueName;
    return text;
}

// The one other error this table allows: a value option last, with nothing after it.
QString errorText(const QCommandLineParser &parser, const QStringList &args)
{
    const QStringList unknown = parser.unknownOptionNames();
    if (!unknown.isEmpty())
        return QStringLiteral("Неизвестный параметр «%1».").arg(dashed(unknown.first()));
    for (const OptionRow &row : optionRows())
        for (const QString &name : row.names)
            if (!row.valueName.isEmpty() && args.last() == QStringLiteral("--") + name)
                return QStringLiteral("После параметра «%1» нет значения.").arg(args.last());
    return QStringLiteral("Параметры заданы неверно.");
}

// The first option given a second time, under either of its names, as it was written then; empty
// when none was. A second value would silently take the first one's place.
QString repeatedOption(const QCommandLineParser &parser)
{
    QVector<const OptionRow *> seen;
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

StartCommand parse(const QStringList &args)
{
    QCommandLineParser parser;
    for (const OptionRow &row : optionRows())
        parser.addOption(QCommandLineOption(row.names, row.description, row.valueName));

    StartCommand command;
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
    if (!pdf && !named)
        return command;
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

QString usageText()
{
    QString text = QStringLiteral("Использование: morventa [ПАРАМЕТР]…\n"
                                  "       morventa --pdf ФАЙЛ --player ИМЯ --character ИМЯ\n"
                                  "Морвента. Генерация персонажа: без параметров открывает окно программы.\n"
                                  "\n"
                                  "Параметры:\n");
    for (const OptionRow &row : optionRows()) {
        const QString synopsis = optionSynopsis(row);
        text += QStringLiteral("  ") + synopsis.leftJustified(24) + QLatin1Char(' ') + row.description +
                QLatin1Char('\n');
    }
    text += QStringLiteral("\n"
                           "Код возврата: 0 при успехе, 1 если лист не удалось сохранить в PDF,\n"
                           "2 при ошибке в параметрах.\n");
    return text;
}

QString versionText()
{
    return QStringLiteral("morventa " MORVENTA_VERSION);
}

} // namespace commandline
