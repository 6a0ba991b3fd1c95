#include "catalogue.h"

#include "common/apperror.h"
#include "common/textfile.h"

namespace {

TCatalogueEntry entryFrom(const QString &line, const QString &descriptionLine)
{
    TCatalogueEntry e;
    e.Name = ParseEntryName(line);
    e.Tags = ParseEntryTags(line);
    e.PriceText = ParseEntryPrice(line);
    e.Description = ParseEntryDescription(descriptionLine);
    e.Kind = ClassifyEntry(line);
    return e;
}

} // namespace

QStringList ListEntryNames(const QString &path)
{
    LineScanner scanner(textfile::readAll(path));
    QStringList names;
    QString line;
    while (scanner.next(line)) {
        const QString name = ParseEntryName(line);
        if (!name.isEmpty())
            names.append(name);
    }
    return names;
}

std::optional<TCatalogueEntry> FindEntry(const QString &path, const QString &name, TMatch which)
{
    LineScanner scanner(textfile::readAll(path));
    std::optional<TCatalogueEntry> found;
    // Every line that is not an entry has an empty name; none of them is an entry of that name.
    if (name.isEmpty())
        return found;
    QString line;
    bool haveLine = scanner.next(line);
    while (haveLine) {
        if (ParseEntryName(line) != name) {
            haveLine = scanner.next(line);
            continue;
        }
        QString following;
        const bool haveFollowing = scanner.nextDirect(following);
        found = entryFrom(line, haveFollowing ? following : QString());
        if (which == TMatch::First)
            break;
        // An entry line straight after the match is the next entry, not a description: look at
        // it too, so that the last entry of the name really wins.
        if (haveFollowing && following.startsWith(QLatin1Char('#'))) {
            line = following;
            continue;
        }
        haveLine = scanner.next(line);
    }
    return found;
}
