// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 the Morventa developers
// The controls of the main window, at fixed places and sizes in pixels: the window is laid out
// by hand, so a control keeps its place under every style and font.
#include "mainformcontrols.h"
#include "catalogue/ui/entrylist.h"
#include "common/ui/formlook.h"
#include "editablecombobox.h"
#include "sheet/ui/categorylabel.h"
#include "sheet/ui/sheetgrid.h"
#include "sheet/ui/spinbutton.h"
#include "yearbox.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>

namespace {

// Creates the window's controls at fixed pixel places inside three group boxes on m_client:
// identity with the balance, the character sheet, and the catalogue. Small helpers make the
// labels, boxes and combo boxes, and the kBlocks table drives the sheet. m_client must exist
// before any box is built, and buildTabOrder comes after all three, since it chains the pointers
// they store. Most labels and the group boxes are not stored; nameControls finds those it needs by
// object name, so a name changed here must change there too.
QLabel *addLabel(QWidget *parent, const char *name, const QString &text, int x, int y)
{
    auto *label = new QLabel(text, parent);
    label->setObjectName(QLatin1String(name));
    label->setTextFormat(Qt::PlainText);
    label->move(x, y);
    // Measured with the font of this moment, so a caller that sets another font must call
    // adjustSize again, as is done for the balance.
    label->adjustSize();
    return label;
}

// The geometry counts from the parent's corner: GBPriz at (464, 64) inside GBPers at (3, 25) lies
// at (467, 89) in the client area.
QGroupBox *addBox(QWidget *parent, const char *name, const QRect &geometry)
{
    auto *box = new QGroupBox(parent);
    box->setObjectName(QLatin1String(name));
    box->setGeometry(geometry);
    return box;
}

// The items given here last: showIdentity passes the lists of rank, day and month back unchanged
// and replaces only those of the two names.
EditableComboBox *addCombo(QWidget *parent, const char *name, const QRect &geometry,
                           const QStringList &items = {})
{
    auto *combo = new EditableComboBox(parent);
    combo->setObjectName(QLatin1String(name));
    combo->setGeometry(geometry);
    combo->setItemsAndText(items, QString());
    return combo;
}

const QColor kNavy(0, 0, 0x80);

// One category's place on the sheet. The points are top left corners counted from the sheet box;
// apart from the widths, the sizes are the same for each block and stand in buildSheetBox.
struct SheetBlock
{
    TCategory category;
    QPoint label;
    QPoint edit; // no value box where x is negative
    QPoint spin;
    QPoint grid;
    // Three widths where the block has a value box, two where it has none. Each sum, from 170 to
    // 174, stays below the grid's 176 pixels.
    QList<int> widths;
};

// Three rows of three blocks, each row 113 pixels below the last: labels at 19, 132 and 245, grids
// at 37, 150 and 263. A grid is 83 high, so the first row ends at 120, above the value boxes of
// the second at 126.
const SheetBlock kBlocks[kCategoryCount] = {
    {TCategory::Force, {10, 19}, {138, 13}, {169, 13}, {10, 37}, {18, 133, 19}},
    {TCategory::Endurance, {192, 19}, {319, 13}, {350, 13}, {192, 37}, {19, 134, 20}},
    {TCategory::Dexterity, {375, 19}, {502, 13}, {533, 13}, {375, 37}, {20, 134, 20}},
    {TCategory::Thinking, {10, 132}, {138, 126}, {169, 126}, {10, 150}, {18, 135, 20}},
    {TCategory::Education, {192, 132}, {319, 126}, {350, 126}, {192, 150}, {19, 134, 20}},
    {TCategory::Reliance, {375, 132}, {502, 126}, {533, 126}, {375, 150}, {19, 133, 21}},
    {TCategory::GoodLuck, {10, 245}, {137, 239}, {168, 239}, {10, 263}, {18, 134, 20}},
    {TCategory::Features, {192, 245}, {-1, -1}, {-1, -1}, {192, 263}, {17, 154}},
    {TCategory::Rituals, {375, 245}, {-1, -1}, {-1, -1}, {375, 263}, {20, 151}},
};

} // namespace

void MainFormControls::buildIdentityBox()
{
    QGroupBox *box = addBox(m_client, "GBPers", QRect(3, 25, 561, 137));

    QLabel *nameMen = addLabel(box, "LNameMen", QStringLiteral("Имя играющего"), 8, 19);
    m_ENameMen = addCombo(box, "ENameMen", QRect(96, 14, 457, 21));
    QLabel *namePers = addLabel(box, "LNamePers", QStringLiteral("Имя персонажа"), 8, 43);
    m_ENamePers = addCombo(box, "ENamePers", QRect(96, 39, 457, 21));
    QLabel *rank = addLabel(box, "Rank", QStringLiteral("Звание"), 53, 66);
    m_CBRank =
        addCombo(box, "CBRank", QRect(96, 64, 185, 21),
                 {QStringLiteral("лейтенант"), QStringLiteral("ст. лейтенант"), QStringLiteral("майор")});
    QLabel *birthday = addLabel(box, "Birthday", QStringLiteral("Дата рождения"), 11, 88);
    QStringList days;
    // The list offers all 31 days whatever the month; the two boxes are not tied together here.
    for (int d = 1; d <= 31; ++d)
        days << QString::number(d);
    m_CBDay = addCombo(box, "CBDay", QRect(96, 88, 57, 21), days);
    // The thirteenth, empty month lets the user clear the box from its list.
    m_CBMonth =
        addCombo(box, "CBMonth", QRect(160, 88, 121, 21),
                 {QStringLiteral("января"), QStringLiteral("февраля"), QStringLiteral("марта"),
                  QStringLiteral("апреля"), QStringLiteral("мая"), QStringLiteral("июня"),
                  QStringLiteral("июля"), QStringLiteral("августа"), QStringLiteral("сентября"),
                  QStringLiteral("октября"), QStringLiteral("ноября"), QStringLiteral("декабря"), QString()});
    m_SEYear = new YearBox(box);
    m_SEYear->setObjectName(QStringLiteral("SEYear"));
    m_SEYear->setGeometry(288, 88, 81, 22);
    addLabel(box, "LYear", QStringLiteral("года"), 375, 90);
    QLabel *male = addLabel(box, "Male", QStringLiteral("Пол"), 68, 112);
    m_RBM = new QRadioButton(QStringLiteral("мужской"), box);
    m_RBM->setObjectName(QStringLiteral("RBM"));
    m_RBM->setGeometry(96, 112, 73, 17);
    // Sharing a parent makes the two buttons exclusive. Neither is checked at first, and
    // showIdentity has to lift the exclusion to clear both again.
    m_RBW = new QRadioButton(QStringLiteral("женский"), box);
    m_RBW->setObjectName(QStringLiteral("RBW"));
    m_RBW->setGeometry(176, 112, 73, 17);
    formlook::clickAcrossWidth(m_RBM);
    formlook::clickAcrossWidth(m_RBW);
    // Runs once labels and controls have their places. Each label is paired with the first control
    // to its right, so the birthday goes with the day box alone; "года" stands after its control
    // and is left out.
    formlook::fitBefore({{nameMen, m_ENameMen},
                         {namePers, m_ENamePers},
                         {rank, m_CBRank},
                         {birthday, m_CBDay},
                         {male, m_RBM}});

    QGroupBox *priz = addBox(box, "GBPriz", QRect(464, 64, 89, 65));
    QLabel *caption = addLabel(priz, "Priz", QStringLiteral("Плюшки"), 10, 12);
    caption->setFont(formlook::serifFont(13, true));
    // addLabel measured the text in the default font; without a second measuring the larger one
    // could be cut.
    caption->adjustSize();
    // nameBalance copies this text into the accessible name, so it has to run again whenever the
    // number changes.
    m_LPriz = addLabel(priz, "LPriz", QStringLiteral("0"), 32, 33);
    m_LPriz->setFont(formlook::sansFont(16, true));
    formlook::setAccentText(m_LPriz, kNavy);
    m_LPriz->adjustSize();
}

// Goes through kBlocks once and makes a label and a grid for each block, then a value box with its
// arrows where the block has a place for them.
void MainFormControls::buildSheetBox()
{
    QGroupBox *box = addBox(m_client, "GBAtrib", QRect(3, 162, 561, 368));
    for (const SheetBlock &b : kBlocks) {
        // The slot in the member arrays comes from the category, not from the row of the table, so
        // the rows may be reordered without mixing up the controls.
        const int i = categoryIndex(b.category);
        auto *label = new CategoryLabel(b.category, box);
        label->move(b.label);
        label->adjustSize();
        m_categoryLabels[size_t(i)] = label;

        auto *grid = new SheetGrid(b.category, b.widths, box);
        grid->setGeometry(QRect(b.grid, QSize(176, 83)));
        m_grids[size_t(i)] = grid;

        // Features and Rituals stop here, with -1 for x. The other blocks go on to index arrays of
        // kAttributeCount, so their category index must be below that count; nameControls uses
        // each of those slots without a null check.
        if (b.edit.x() < 0)
            continue;
        auto *edit = new QLineEdit(QStringLiteral("1"), box);
        edit->setObjectName(QStringLiteral("Edit%1").arg(tableNumber(b.category)));
        edit->setGeometry(QRect(b.edit, QSize(32, 21)));
        // Only the arrows change an attribute, so every level shown is a level paid.
        edit->setReadOnly(true);
        m_attributeEdits[size_t(i)] = edit;

        auto *spin = new SpinButton(box);
        spin->setObjectName(QStringLiteral("SpinButton%1").arg(tableNumber(b.category)));
        spin->setGeometry(QRect(b.spin, QSize(17, 22)));
        spin->setValueBox(edit);
        m_attributeSpins[size_t(i)] = spin;
    }

    // Stands under the last row of grids, which ends at 263 + 83 = 346.
    QLabel *hint = addLabel(box, "Label3",
                            QStringLiteral("Delete - удаление навыка (особенности, ритуала);   "
                                           "Insert - изменение значения навыка"),
                            9, 351);
    // 442 px is the hint's place in the layout; the replacement face needs 449 for this text, and
    // a cut hint would lose its last word, so the label keeps the width its text needs.
    hint->resize(qMax(442, hint->width()), 13);
    formlook::setAccentText(hint, QPalette::Shadow);
}

void MainFormControls::buildCataloguePanel()
{
    QGroupBox *box = addBox(m_client, "GroupBox2", QRect(568, 25, 217, 505));

    addLabel(box, "LSk", QStringLiteral("В наличии"), 8, 9);
    m_ListBox1 = new EntryList(box);
    m_ListBox1->setObjectName(QStringLiteral("ListBox1"));
    m_ListBox1->setGeometry(8, 23, 201, 121);

    addLabel(box, "LDescrip", QStringLiteral("Описание"), 8, 148);
    m_mDescription = new QPlainTextEdit(box);
    m_mDescription->setObjectName(QStringLiteral("mDescription"));
    formlook::keepFrameWhole(m_mDescription);
    m_mDescription->setGeometry(8, 168, 201, 249);
    m_mDescription->setReadOnly(true);
    // Has to follow setReadOnly, which resets these flags to selection by mouse alone; in the
    // other order the keyboard could no longer select the text.
    m_mDescription->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    // A bar that is always there keeps the text width the same for short and long descriptions, so
    // lines do not wrap anew when the text outgrows the box.
    m_mDescription->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m_mDescription->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);

    QLabel *price = addLabel(box, "Label2", QStringLiteral("Цена за единицу"), 7, 425);
    QLabel *units = addLabel(box, "Label1", QStringLiteral("Количество единиц"), 8, 447);
    // Only the spin button changes the units, so the units shown are the units paid.
    m_edUnits = new QLineEdit(QStringLiteral("0"), box);
    m_edUnits->setObjectName(QStringLiteral("edUnits"));
    // Placed before the labels are fitted, as the room for "Количество единиц" is reckoned from
    // this x: 119 less the label's own 8 leaves 111 pixels, less the gap.
    m_edUnits->setGeometry(119, 444, 74, 21);
    // The two lines read as one column: one size for both.
    formlook::fitLabels(
        {{price, price->width()}, {units, m_edUnits->x() - formlook::kLabelGap - units->x()}});
    m_edUnits->setReadOnly(true);
    m_sbUnits = new SpinButton(box);
    m_sbUnits->setObjectName(QStringLiteral("sbUnits"));
    // The box before it ends at 119 + 74 = 193, so the arrows overlap it by 2 pixels; made later,
    // they lie on top.
    m_sbUnits->setGeometry(191, 444, 17, 23);
    m_sbUnits->setValueBox(m_edUnits);
    m_btnOK = new QPushButton(QStringLiteral("ОК"), box);
    m_btnOK->setObjectName(QStringLiteral("btnOK"));
    m_btnOK->setGeometry(72, 472, 75, 25);
    // Keeps Enter pressed in another control of a dialog from setting off this button.
    m_btnOK->setAutoDefault(false);
}

// Every pointer in the chain must be set by now, so the three boxes are built first. Within the
// sheet, focus goes through all the grids, then all the value boxes, then all the arrows, each
// group in the order of the category index.
void MainFormControls::buildTabOrder()
{
    QList<QWidget *> chain = {m_ENameMen, m_ENamePers, m_CBRank, m_CBDay, m_CBMonth, m_SEYear, m_RBM, m_RBW};
    for (SheetGrid *g : m_grids)
        chain << g;
    for (QLineEdit *e : m_attributeEdits)
        chain << e;
    for (SpinButton *s : m_attributeSpins)
        chain << s;
    chain << m_btnOK << m_ListBox1 << m_edUnits << m_sbUnits << m_mDescription;
    // setTabOrder links one pair at a time, and the pairs must overlap and run forwards: for A, B,
    // C the calls are (A, B) and then (B, C).
    for (int i = 1; i < chain.size(); ++i)
        QWidget::setTabOrder(chain.at(i - 1), chain.at(i));
}
