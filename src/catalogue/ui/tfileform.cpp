// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 the Morventa developers
#include "tfileform.h"

#include "common/guard.h"
#include "common/ui/accessibleviewport.h"
#include "common/ui/announcer.h"
#include "common/ui/formlook.h"
#include "common/ui/outsidewrites.h"
#include "common/ui/plaintextbox.h"
#include "common/ui/spokentext.h"
#include "common/ui/wrapmode.h"
#include "entrylist.h"
#include "targetbox.h"

#include <QAbstractItemView>
#include <QButtonGroup>
#include <QCheckBox>
#include <QEvent>
#include <QFocusEvent>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QShowEvent>

namespace {

// Creates a child widget of type W with a fixed position and size, and returns it as W so that
// callers need no cast. Coordinates count from the parent's own corner, which for a control inside
// a group box is the box and not the window. The parent owns the widget and deletes it.
template <typename W> W *place(QWidget *parent, const char *name, int left, int top, int width, int height)
{
    auto *w = new W(parent);
    w->setObjectName(QString::fromLatin1(name));
    w->setGeometry(left, top, width, height);
    return w;
}

// The label takes its size from its text in the font it inherits at this moment. A font set on the
// window later would not resize it, so the font has to be set before any label is made.
QLabel *label(QWidget *parent, const char *name, const QString &text, int left, int top)
{
    auto *l = new QLabel(text, parent);
    l->setObjectName(QString::fromLatin1(name));
    l->move(left, top);
    l->adjustSize();
    return l;
}

// Makes one of the equal buttons of the bottom row; only the left edge differs from one to the
// next.
QPushButton *button(QWidget *parent, const char *name, const QString &text, int left)
{
    auto *b = place<QPushButton>(parent, name, left, 388, 75, 25);
    b->setText(text);
    // In a QDialog push buttons are auto-default unless told otherwise, and Enter pressed in a
    // text field would then click one of them.
    b->setAutoDefault(false);
    return b;
}

void setTextIfChanged(QLineEdit *edit, const QString &text)
{
    // Setting the same text again would move the cursor while the user types.
    if (edit->text() != text)
        edit->setText(text);
}

} // namespace

// The editor holds the state and the controls only show it: signals pass what the user does to
// m_editor, and mirror() copies the editor's view back. The controls must exist before they are
// connected or mirrored. The closing mirror() shows the editor's state as constructed; FormShow
// runs later, when the window is first shown.
TFileForm::TFileForm(const QString &appDir, IPrompter &prompter, int magicKindCount, QWidget *parent,
                     textfile::DeviceFactory writeDevice)
    : QDialog(parent), m_prompter(prompter),
      m_editor(appDir, prompter, magicKindCount, std::move(writeDevice))
{
    keepViewportsOutOfFocus();
    setWindowTitle(QStringLiteral("Кое-что новенькое"));
    // CustomizeWindowHint drops the default title bar buttons, so only the hints named here apply:
    // a title, the system menu and a close button, with nothing to minimise or maximise.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowCloseButtonHint);
    setFont(QFont(QStringLiteral("Liberation Sans"), 8));
    // There is no layout: every control has fixed coordinates made for this size. The widest ones
    // end at 224 + 313 = 537, which leaves a margin of 8.
    setFixedSize(545, 417);
    buildControls();
    m_announcer = new Announcer(this);
    connectControls();
    connectButtons();
    mirror();
}

// Builds every control first and sets the tab order last, because the order can only name widgets
// that already exist.
void TFileForm::buildControls()
{
    LEdit = label(this, "LEdit", QStringLiteral("Выберите цель для изменений"), 56, 11);
    ComEdit = place<TargetBox>(this, "ComEdit", 224, 8, 313, 21);
    ComEdit->setEditable(false);
    // The box's key presses and focus losses pass through eventFilter() first, which applies a
    // target chosen with the arrows.
    ComEdit->installEventFilter(this);
    LEdit->setBuddy(ComEdit);
    formlook::fitBefore({{LEdit, ComEdit}});
    // Its list says whose it is, as the main window's boxes' lists do.
    ComEdit->view()->setAccessibleName(LEdit->text() + QStringLiteral(": список"));
    lList = label(this, "lList", QStringLiteral("В наличии"), 8, 38);
    lbList = place<EntryList>(this, "lbList", 8, 56, 201, 329);
    // An item view takes neither its name nor its label from a buddy.
    lbList->setAccessibleName(lList->text());
    buildFields();
    buildGroups();
    buildButtons();
    // Tab walks the window from the top down, each row from left to right.
    const QList<QWidget *> chain = {ComEdit, lbList, leName, MDef};
    QList<QWidget *> order = chain;
    for (QAbstractButton *b : rgDifButtons->buttons())
        order << b;
    order << cbSpec << cbBanch << cbConcretika << edPrice << btnNewMagic << btnClear << btnAdd << btnDel
          << btnCancel;
    // Each call places one widget right after the previous one, so the pairs must be linked from
    // the front: first with second, then second with third, and so on.
    for (int i = 1; i < order.size(); ++i)
        setTabOrder(order.at(i - 1), order.at(i));
}

void TFileForm::buildFields()
{
    leNameLabel = label(this, "leNameLabel", QStringLiteral("Название"), 224, 40);
    leName = place<QLineEdit>(this, "leName", 224, 56, 313, 21);
    leNameLabel->setBuddy(leName);
    LDef = label(this, "LDef", QStringLiteral("Описание"), 224, 80);
    MDef = place<PlainTextBox>(this, "MDef", 224, 96, 313, 129);
    // With the scroll bar always there, the width left for the text does not change as the
    // description grows, and lines do not wrap anew.
    MDef->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // Tab moves on to the next control instead of typing a tab character into the description.
    MDef->setTabChangesFocus(true);
    LDef->setBuddy(MDef);
    // Starts without text; mirrorTexts() fills it from the editor's example.
    lExample = place<QLabel>(this, "lExample", 224, 304, 313, 33);
    lExample->setWordWrap(true);
    lExample->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    cbConcretika = place<QCheckBox>(this, "cbConcretika", 224, 344, 313, 17);
    cbConcretika->setText(QStringLiteral("требуется конкретизация"));
    formlook::clickAcrossWidth(cbConcretika);
    lPrice = label(this, "lPrice", QStringLiteral("Цена за единицу в плюшках."), 224, 365);
    edPrice = place<QLineEdit>(this, "edPrice", 384, 362, 153, 21);
    lPrice->setBuddy(edPrice);
    formlook::fitBefore({{lPrice, edPrice}});
}

void TFileForm::buildGroups()
{
    rgDif = place<QGroupBox>(this, "rgDif", 224, 228, 153, 73);
    rgDif->setTitle(QStringLiteral("Сложность навыка"));
    rgDifButtons = new QButtonGroup(this);
    const QStringList items = TCatalogueEditor::difficultyItems();
    for (int i = 0; i < items.size(); ++i) {
        // The positions are relative to the group box: the buttons stand at 16, 34 and 52, and the
        // last ends at 69 of the box's 73. A further item would start at 70 and not fit. The name
        // given here is replaced on the next line by one with the index.
        auto *r = place<QRadioButton>(rgDif, "rgDifItem", 8, 16 + 18 * i, 137, 17);
        r->setObjectName(QStringLiteral("rgDif%1").arg(i));
        r->setText(items.at(i));
        // The button's id is its index in difficultyItems(). idToggled hands that id to
        // setDifficulty(), and mirrorChecks() finds the button by it again.
        rgDifButtons->addButton(r, i);
    }
    rgAdd = place<QGroupBox>(this, "rgAdd", 384, 228, 153, 73);
    rgAdd->setTitle(QStringLiteral("Дополнительно"));
    cbSpec = place<QCheckBox>(rgAdd, "cbSpec", 8, 20, 137, 17);
    cbSpec->setText(QStringLiteral("специальный"));
    cbBanch = place<QCheckBox>(rgAdd, "cbBanch", 8, 44, 137, 17);
    cbBanch->setText(QStringLiteral("разветвленный"));
}

void TFileForm::buildButtons()
{
    btnNewMagic = place<QPushButton>(this, "btnNewMagic", 8, 388, 121, 25);
    btnNewMagic->setText(QStringLiteral("Новый тип магии"));
    btnNewMagic->setAutoDefault(false);
    btnClear = button(this, "btnClear", QStringLiteral("Очистить"), 224);
    btnAdd = button(this, "btnAdd", QStringLiteral("Добавить"), 304);
    btnAdd->setToolTip(QStringLiteral("Классная заморочка"));
    btnDel = button(this, "btnDel", QStringLiteral("Удалить"), 384);
    btnCancel = button(this, "btnCancel", QStringLiteral("Закрыть"), 464);
    btnCancel->setToolTip(QStringLiteral("Бред сивой кбылы и то лучше"));
}

// Changes of the target, the entry, the name and the difficulty go through run(), so the whole
// form is mirrored after them. The description, the check boxes and the price are stored directly
// and refresh nothing else.
void TFileForm::connectControls()
{
    connect(ComEdit, &TargetBox::chosenFromList, this, &TFileForm::chooseTarget);
    connect(lbList, &EntryList::entryClicked, this, &TFileForm::clickEntry);
    connect(lbList, &EntryList::entryBrowsed, this, &TFileForm::clickEntry);
    const auto nameEdited = [this](const QString &t) { run([&] { m_editor.setName(t); }); };
    // textEdited comes only from the user's editing, not from setText(), so mirroring a name does
    // not set it in the editor again.
    connect(leName, &QLineEdit::textEdited, this, nameEdited);
    followOutsideWrites(
        leName, [this] { return m_editor.view().name; }, nameEdited);
    // Unlike textEdited, textChanged also follows setPlainText(). Only the signal blocker in
    // mirror() keeps a mirrored description from coming back here.
    connect(MDef, &QPlainTextEdit::textChanged, this, [this] {
        const QString text = MDef->toPlainText();
        // What the user types may be an enormous word too.
        fitWrapMode(MDef, text);
        m_editor.setDescription(text);
    });
    connect(rgDifButtons, &QButtonGroup::idToggled, this, [this](int id, bool checked) {
        // A change of choice is reported twice, once for the button released and once for the one
        // checked; only the latter carries the new difficulty.
        if (checked)
            run([&] { m_editor.setDifficulty(id); });
    });
    connect(cbSpec, &QCheckBox::toggled, this, [this](bool on) { m_editor.setSpec(on); });
    connect(cbBanch, &QCheckBox::toggled, this, [this](bool on) { m_editor.setBanch(on); });
    connect(cbConcretika, &QCheckBox::toggled, this, [this](bool on) { m_editor.setConcretika(on); });
    const auto priceEdited = [this](const QString &t) { m_editor.setPrice(t); };
    connect(edPrice, &QLineEdit::textEdited, this, priceEdited);
    followOutsideWrites(
        edPrice, [this] { return m_editor.view().price; }, priceEdited);
}

void TFileForm::connectButtons()
{
    connect(btnNewMagic, &QPushButton::clicked, this, [this] {
        // Stays empty when the handler gave up or did not run, and then nothing is announced.
        QString kind;
        run([this, &kind] { kind = m_editor.btnNewMagicClick(); });
        if (!kind.isEmpty())
            m_announcer->announce(spoken::magicKindAdded(kind));
    });
    connect(btnClear, &QPushButton::clicked, this, [this] {
        run([this] { m_editor.btnClearClick(); });
        m_announcer->announce(spoken::fieldsCleared());
    });
    // What was written is told: the focus stays on the button, which says nothing of it.
    connect(btnAdd, &QPushButton::clicked, this, [this] {
        // The name and whether it is listed are read before the handler runs: once the entry is
        // written the list holds it either way, and an addition could not be told from a
        // replacement.
        const QString name = m_editor.view().name;
        const bool listed = m_editor.view().entryItems.contains(name);
        bool written = false;
        run([this, &written] { written = m_editor.btnAddClick(); });
        if (written)
            m_announcer->announce(listed ? spoken::entryReplaced(name)
                                         : spoken::entryAdded(name, int(m_editor.view().entryItems.size())));
    });
    // The entry deleted is told with what the list holds after it, as an entry added is.
    connect(btnDel, &QPushButton::clicked, this, [this] {
        // v refers to the editor's live view, so the entry's text is copied out before the
        // deletion changes the list. An index outside the list gives an empty text and no
        // announcement.
        const EditorView &v = m_editor.view();
        const QString entry = v.entryIndex >= 0 && v.entryIndex < v.entryItems.size()
                                  ? v.entryItems.at(v.entryIndex)
                                  : QString();
        run([this] { m_editor.btnDelClick(); });
        // The entry counts as deleted only when its text is gone from the list, so a handler that
        // left the list alone announces nothing. With two entries A and B and B chosen, the list
        // then holds A, and B is announced with a count of 1.
        if (!entry.isEmpty() && !m_editor.view().entryItems.contains(entry))
            m_announcer->announce(spoken::entryDeleted(entry, int(m_editor.view().entryItems.size())));
    });
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
}

// Runs an editor handler under runGuarded() and then shows the result. A call made while another
// is running returns at once: its handler is not run or queued, and the outer call's mirror() sets
// the controls back to the editor's state. runGuarded() has to return normally, as the flag is
// cleared only after it.
void TFileForm::run(const std::function<void()> &handler)
{
    // A message box shown by a handler can stir the controls' signals; they wait their turn.
    if (m_running)
        return;
    m_running = true;
    runGuarded(m_prompter, handler);
    m_running = false;
    mirror();
}

// Both steps share one run(), so the form is mirrored once, after the target is applied.
// ComEditExit() takes no index, so the index must be set before it.
void TFileForm::chooseTarget(int index)
{
    run([&] {
        m_editor.setTargetIndex(index);
        m_editor.ComEditExit();
    });
}

void TFileForm::clickEntry(int row)
{
    // Qt gives row -1 when there is no current entry.
    if (row < 0)
        return;
    run([&] {
        m_editor.setEntryIndex(row);
        m_editor.lbListClick();
    });
}

void TFileForm::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // A spontaneous show comes from the window system, for instance when a minimised window is
    // restored. Going on would centre the window again and repeat FormShow.
    if (event->spontaneous())
        return;
    centreOnScreen();
    run([this] { m_editor.FormShow(); });
}

void TFileForm::keyPressEvent(QKeyEvent *event)
{
    // Escape closes the window as "Закрыть" does; neither keeps what was typed and not added.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        // Going through the button keeps a single way of closing, the button's connection to
        // reject().
        btnCancel->click();
        return;
    }
    QDialog::keyPressEvent(event);
}

// Applies a pending target before the box itself handles the event, and passes the event on. Both
// branches compare the box with lastTarget(), so once Tab has applied the choice and the two
// agree, the loss of focus that follows does nothing.
bool TFileForm::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == ComEdit && event->type() == QEvent::KeyPress) {
        // Tab leaves the box: a target chosen with the arrows is applied first, so the focus goes
        // on to the controls it enables (the next one is picked before the box loses the focus).
        const int key = static_cast<QKeyEvent *>(event)->key();
        if ((key == Qt::Key_Tab || key == Qt::Key_Backtab) && !m_running &&
            ComEdit->currentIndex() != m_editor.lastTarget())
            chooseTarget(ComEdit->currentIndex());
    }
    if (watched == ComEdit && event->type() == QEvent::FocusOut) {
        // Leaving the box applies a choice not yet applied; it never empties the fields again.
        // A message box or the drop-down taking the focus is no leaving.
        const Qt::FocusReason reason = static_cast<QFocusEvent *>(event)->reason();
        // Switching to another window gives ActiveWindowFocusReason, so a choice made with the
        // arrows stays pending; Tab or a click on another control counts as leaving.
        const bool moved = reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason &&
                           reason != Qt::MenuBarFocusReason;
        if (moved && !m_running && ComEdit->currentIndex() != m_editor.lastTarget())
            chooseTarget(ComEdit->currentIndex());
    }
    return QDialog::eventFilter(watched, event);
}

// move() places the frame's top left corner, so the frame's centre is turned into an offset from
// pos(). For an available area centred at (959, 519) and a frame at (100, 100) centred at (372,
// 323), the new corner is (687, 296). Without a screen the window stays where it is.
void TFileForm::centreOnScreen()
{
    if (const QScreen *s = screen())
        move(s->availableGeometry().center() - frameGeometry().center() + pos());
}

// Copies the editor's view into the controls, never the other way. The blockers last until the
// function returns; without them setChecked() and setPlainText() would fire the connected handlers
// and write to the editor in the middle of the copying. For the radio buttons blocking the group
// is enough, as only its signal is connected.
void TFileForm::mirror()
{
    const EditorView &v = m_editor.view();
    const QSignalBlocker b1(ComEdit), b2(lbList), b3(leName), b4(MDef), b5(rgDifButtons), b6(cbSpec),
        b7(cbBanch), b8(cbConcretika), b9(edPrice);
    mirrorTexts(v);
    mirrorChecks(v);
    mirrorEnabled(v);
}

void TFileForm::mirrorTexts(const EditorView &v)
{
    QStringList shownTargets;
    for (int i = 0; i < ComEdit->count(); ++i)
        shownTargets << ComEdit->itemText(i);
    // The list is refilled only when it differs, and always before the index is set, because
    // clear() drops the current item.
    if (shownTargets != v.targetItems) {
        ComEdit->clear();
        ComEdit->addItems(v.targetItems);
    }
    ComEdit->setCurrentIndex(v.targetIndex);
    QStringList shownEntries;
    for (int i = 0; i < lbList->count(); ++i)
        shownEntries << lbList->item(i)->text();
    if (shownEntries != v.entryItems) {
        lbList->clear();
        lbList->addItems(v.entryItems);
    }
    lbList->setCurrentRow(v.entryIndex);
    setTextIfChanged(leName, v.name);
    // Setting the same text again would send the cursor to the start and drop the undo history.
    if (MDef->toPlainText() != v.description) {
        // The textChanged handler that otherwise fits the wrap mode is blocked during mirroring,
        // so it is done here.
        fitWrapMode(MDef, v.description);
        MDef->setPlainText(v.description);
    }
    setTextIfChanged(edPrice, v.price);
    lExample->setText(v.example);
}

void TFileForm::mirrorChecks(const EditorView &v)
{
    // An id without a button gives null, and the group then stays as it is. Checking one button
    // releases the others, since the group is exclusive.
    if (QAbstractButton *r = rgDifButtons->button(v.difficulty)) {
        r->setChecked(true);
        // Tab enters the group at its checked button, which a screen reader reads as the group's
        // difficulty (Qt would enter at the first one, read as not checked); the arrows still
        // move among all three.
        for (QAbstractButton *b : rgDifButtons->buttons())
            b->setFocusPolicy(b == r ? Qt::StrongFocus : Qt::ClickFocus);
    }
    cbSpec->setChecked(v.cbSpec);
    cbBanch->setChecked(v.cbBanch);
    cbConcretika->setChecked(v.cbConcretika);
}

// Labels are switched together with the controls they name. The target box, the new kind button
// and the close button are not touched here.
void TFileForm::mirrorEnabled(const EditorView &v)
{
    lList->setEnabled(v.entryListEnabled);
    lbList->setEnabled(v.entryListEnabled);
    leNameLabel->setEnabled(v.nameEnabled);
    leName->setEnabled(v.nameEnabled);
    LDef->setEnabled(v.descriptionEnabled);
    MDef->setEnabled(v.descriptionEnabled);
    rgDif->setEnabled(v.difficultyEnabled);
    // Disabling a group box disables what is in it, so cbSpec and cbBanch can be used only when
    // both the box and their own flag are enabled. The difficulty buttons have no flags of their
    // own and simply follow rgDif.
    rgAdd->setEnabled(v.additionalEnabled);
    cbSpec->setEnabled(v.specEnabled);
    cbBanch->setEnabled(v.banchEnabled);
    cbConcretika->setEnabled(v.concretikaEnabled);
    lPrice->setEnabled(v.priceEnabled);
    edPrice->setEnabled(v.priceEnabled);
    btnAdd->setEnabled(v.addEnabled);
    btnDel->setEnabled(v.delEnabled);
    btnClear->setEnabled(v.clearEnabled);
}
