// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 the Morventa developers
#include "tmainform.h"

#include "catalogue/ui/entrylist.h"
#include "catalogue/ui/tfileform.h"
#include "characterdocument.h"
#include "common/apperror.h"
#include "common/ui/accessibleviewport.h"
#include "common/ui/alttyping.h"
#include "common/ui/announcer.h"
#include "common/ui/formlook.h"
#include "common/ui/outsidewrites.h"
#include "common/ui/spokentext.h"
#include "editablecombobox.h"
#include "qtprompter.h"
#include "report/sheetreportdata.h"
#include "report/ui/sheetpdf.h"
#include "report/ui/sheetpreview.h"
#include "sheet/sheetsession.h"
#include "sheet/ui/categorylabel.h"
#include "sheet/ui/sheetgrid.h"
#include "sheet/ui/spinbutton.h"
#include "startprompter.h"
#include "stepnames.h"
#include "storage/recoveryfile.h"
#include "storage/storagesession.h"
#include "taboutbox.h"
#include "yearbox.h"

#include <QAbstractSpinBox>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QTimer>

namespace {

const QString kPlayerBox = QStringLiteral("Имя играющего");
const QString kCharacterBox = QStringLiteral("Имя персонажа");

// Keys a text field would take from the window's commands. Its own undo: the window's undo
// covers the field's letters too, since they are one step of the sheet. Ctrl+E: on this desktop
// a line edit moves to the line's end with it, where the window saves the sheet as PDF.
bool windowKeys(const QKeyEvent *event)
{
    return event->matches(QKeySequence::Undo) || event->matches(QKeySequence::Redo) ||
           (event->modifiers() == Qt::ControlModifier &&
            (event->key() == Qt::Key_Y || event->key() == Qt::Key_E));
}

} // namespace

TMainForm::TMainForm(const QString &appDir, IPrompter *prompter, QWidget *parent,
                     textfile::DeviceFactory writeDevice)
    : QMainWindow(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                              Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("TMainForm"));
    keepAltFromTyping();
    keepViewportsOutOfFocus();
    if (!prompter) {
        m_ownPrompter = std::make_unique<QtPrompter>(this);
        m_ownPrompter->setBeforeShow([this] { refresh(); });
        prompter = m_ownPrompter.get();
    }
    m_startPrompter = std::make_unique<StartPrompter>(*prompter);
    m_prompter = m_startPrompter.get();
    m_document = std::make_unique<CharacterDocument>(appDir, *m_prompter, std::move(writeDevice));
    connect(m_document.get(), &CharacterDocument::changed, this, [this] { refresh(); });

    setWindowIcon(formlook::picture(QStringLiteral(":/morventa.png")));
    buildClientArea();
    buildPanelKeys();
    connectIdentity();

    // The list of the category opened is told by its count: the focus stays where it was. The
    // rituals may ask the kind first, and the window's focus is spoken again after the dialog.
    for (CategoryLabel *label : m_categoryLabels)
        connect(label, &CategoryLabel::clicked, this, [this, c = label->category()] {
            bool opened = false;
            m_document->run([this, c, &opened] { opened = session().AttrClick(c); });
            if (opened)
                m_announcer->announceSettled(
                    spoken::categoryOpened(categoryCaption(c), int(session().Panel.Items.size())));
        });
    for (SheetGrid *grid : m_grids) {
        grid->installEventFilter(this);
        connect(grid, &SheetGrid::rowCommandRequested, this, &TMainForm::SGridKeyUp);
    }
    for (int i = 0; i < kAttributeCount; ++i) {
        const TCategory c = categoryAt(i);
        QLineEdit *edit = m_attributeEdits[size_t(i)];
        edit->installEventFilter(this);
        keepOutsideWritesOut(edit, [this, c] { return session().Sheet.attribute(c); });
        connect(m_attributeSpins[size_t(i)], &SpinButton::upClicked, this,
                [this, c] { stepAttribute(c, true); });
        connect(m_attributeSpins[size_t(i)], &SpinButton::downClicked, this,
                [this, c] { stepAttribute(c, false); });
    }
    m_edUnits->installEventFilter(this);
    keepOutsideWritesOut(m_edUnits, [this] { return session().Panel.Units; });
    connect(m_sbUnits, &SpinButton::upClicked, this, [this] { stepUnits(true); });
    connect(m_sbUnits, &SpinButton::downClicked, this, [this] { stepUnits(false); });
    connect(m_btnOK, &QPushButton::clicked, this, [this] { buyChosen(); });
    m_btnOK->installEventFilter(this);
    // A combo box hands the keys to its text field past any filter there, so it is watched too.
    for (QWidget *field : m_client->findChildren<QWidget *>()) {
        if (qobject_cast<QLineEdit *>(field) || qobject_cast<QComboBox *>(field) ||
            qobject_cast<QAbstractSpinBox *>(field))
            field->installEventFilter(this);
    }
    connect(m_ListBox1, &EntryList::entryClicked, this,
            [this](int row) { m_document->run([this, row] { session().ListBox1Click(row); }); });
    connect(m_ListBox1, &EntryList::entryBrowsed, this,
            [this](int row) { m_document->run([this, row] { session().ListBox1KeySelect(row); }); });
    connect(m_ListBox1, &EntryList::entryEntered, this,
            [this] { m_document->run([this] { session().ListBox1Enter(); }); });

    layout()->setSizeConstraint(QLayout::SetFixedSize);
    // The start is where undoing ends.
    m_document->start();
    m_actions->followHistory(history().stack());
    // One edit of a box ends when the focus leaves it.
    connect(qApp, &QApplication::focusChanged, this, [this] { history().endTyping(); });
    m_ENameMen->setFocus();

    adjustSize();
    if (QScreen *s = screen())
        move(s->availableGeometry().center() - rect().center());
    m_startPrompter->stopHolding();
}

void TMainForm::buildClientArea()
{
    m_client = new QWidget(this);
    m_client->setObjectName(QStringLiteral("ClientArea"));
    m_client->setFixedSize(kClientWidth, kClientHeight);
    formlook::applyFormLook(m_client);
    setCentralWidget(m_client);
    m_announcer = new Announcer(m_client);
    buildCommands();
    // Both names typed, the commands wait for the character's box to be left.
    m_actions->signUnavailableShortcuts(this, [this](const QString &command) {
        const TIdentity &id = session().Sheet.Identity;
        const bool typing =
            m_ENamePers->hasFocus() && !id.PlayerName.isEmpty() && !id.CharacterName.isEmpty();
        m_announcer->announce(spoken::commandUnavailable(command, typing));
    });
    m_actions->buildMenus(menuBar());
    m_actions->buildToolBar(m_client, kClientWidth);
    buildIdentityBox();
    buildSheetBox();
    buildCataloguePanel();
    buildTabOrder();
    nameControls();
}

TMainForm::~TMainForm()
{
    // The controls outlive the session: one losing the focus as the window goes (the year box
    // then corrects its text) must not reach the window's handlers.
    for (QObject *child : findChildren<QObject *>())
        disconnect(child, nullptr, this, nullptr);
    disconnect(qApp, nullptr, this, nullptr);
    disconnect(m_document.get(), nullptr, this, nullptr);
}

void TMainForm::connectIdentity()
{
    TIdentity &id = session().Sheet.Identity;
    const auto playerEdited = [this, &id](const QString &text) {
        forwardName(
            [this, &id, text] {
                id.PlayerName = text;
                storage().ENameMenChange();
            },
            stepnames::typed(kPlayerBox), &TIdentity::PlayerName, kBoxPlayer);
    };
    connect(m_ENameMen, &EditableComboBox::textEditedByUser, this, playerEdited);
    followOutsideWrites(
        m_ENameMen->lineEdit(), [&id] { return id.PlayerName; }, playerEdited);
    // The chosen item fills the box after the choice has cleared the identity.
    connect(m_ENameMen, &EditableComboBox::itemChosen, this, [this, &id](const QString &text) {
        forwardName(
            [this, &id, text] {
                id.PlayerName = text;
                storage().ENameMenSelect();
                id.PlayerName = text;
            },
            stepnames::typed(kPlayerBox), &TIdentity::PlayerName);
    });
    const auto playerExit = [this] { m_document->run([this] { storage().ENameMenExit(); }); };
    connect(m_ENameMen, &EditableComboBox::closedUp, this, playerExit);
    connect(m_ENameMen, &EditableComboBox::left, this, playerExit);

    const auto characterEdited = [this, &id](const QString &text) {
        forwardName(
            [this, &id, text] {
                id.CharacterName = text;
                storage().ENamePersChange();
            },
            stepnames::typed(kCharacterBox), &TIdentity::CharacterName, kBoxCharacter);
    };
    connect(m_ENamePers, &EditableComboBox::textEditedByUser, this, characterEdited);
    followOutsideWrites(
        m_ENamePers->lineEdit(), [&id] { return id.CharacterName; }, characterEdited);
    connect(m_ENamePers, &EditableComboBox::itemChosen, this, [this, &id](const QString &text) {
        forwardName(
            [this, &id, text] {
                id.CharacterName = text;
                storage().ENamePersSelect();
            },
            stepnames::typed(kCharacterBox), &TIdentity::CharacterName);
    });
    connect(m_ENamePers, &EditableComboBox::left, this,
            [this] { m_document->run([this] { storage().ENamePersExit(); }); });

    // Plain inputs: what the user puts there is the identity.
    const StepName birthday = stepnames::fixed(QStringLiteral("изменение даты рождения"));
    const struct
    {
        EditableComboBox *combo;
        QString TIdentity::*field;
        StepName step;
        int box;
    } plain[] = {{m_CBRank, &TIdentity::Rank, stepnames::typed(QStringLiteral("Звание")), kBoxRank},
                 {m_CBDay, &TIdentity::Day, birthday, kBoxDay},
                 {m_CBMonth, &TIdentity::Month, birthday, kBoxMonth}};
    for (const auto &[combo, field, step, box] : plain) {
        QString TIdentity::*f = field;
        const auto store = [this, &id, f, step = step, box = box](const QString &text) {
            m_document->run([&id, f, text] { id.*f = text; }, step, box);
        };
        connect(combo, &EditableComboBox::textEditedByUser, this, store);
        connect(combo, &EditableComboBox::itemChosen, this, store);
        followOutsideWrites(
            combo->lineEdit(), [&id, f] { return id.*f; }, store);
    }
    const auto yearEdited = [this, &id, birthday](const QString &text) {
        m_document->run([&id, text] { id.Year = text; }, birthday, kBoxYear);
    };
    connect(m_SEYear, &YearBox::yearEdited, this, yearEdited);
    followOutsideWrites(
        m_SEYear->textField(), [&id] { return id.Year; }, yearEdited);
    const StepName sex = stepnames::fixed(QStringLiteral("выбор пола"));
    connect(m_RBM, &QRadioButton::clicked, this,
            [this, &id, sex] { m_document->run([&id] { id.Sex = TSex::Male; }, sex); });
    connect(m_RBW, &QRadioButton::clicked, this,
            [this, &id, sex] { m_document->run([&id] { id.Sex = TSex::Female; }, sex); });
}

void TMainForm::showEvent(QShowEvent *event)
{
    QMainWindow::showEvent(event);
    // What the start had to tell waits for the window to be on the screen.
    if (m_startPrompter->hasHeld())
        QTimer::singleShot(0, this, [this] { m_startPrompter->showHeld(); });
}

bool TMainForm::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::ShortcutOverride && windowKeys(static_cast<QKeyEvent *>(event))) {
        event->ignore();
        return true;
    }
    if (event->type() == QEvent::KeyPress && openCategoryByKey(watched, static_cast<QKeyEvent *>(event)))
        return true;
    if (watched == m_btnOK && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        // Enter presses the focused OK, as Space does. The arrow keys stay with it: a step of the
        // units by the keyboard sends the focus here, and its held key must not walk on into
        // the other controls.
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            if (!static_cast<QKeyEvent *>(event)->isAutoRepeat())
                m_btnOK->click();
            return true;
        }
        if (key == Qt::Key_Up || key == Qt::Key_Down || key == Qt::Key_Left || key == Qt::Key_Right)
            return true;
    }
    return QMainWindow::eventFilter(watched, event);
}

bool TMainForm::openCategoryByKey(QObject *watched, const QKeyEvent *event)
{
    // Enter or Space in a table opens its category, as a click on its caption does: the keys
    // the table itself knows, and its row commands' keys, stay as they are.
    const int key = event->key();
    if ((key != Qt::Key_Return && key != Qt::Key_Enter && key != Qt::Key_Space) ||
        (event->modifiers() | Qt::KeypadModifier) != Qt::KeypadModifier)
        return false;
    for (int i = 0; i < kCategoryCount; ++i) {
        if (watched == m_grids[size_t(i)]) {
            if (!event->isAutoRepeat())
                m_categoryLabels[size_t(i)]->click();
            return true;
        }
    }
    return false;
}

void TMainForm::mRestoreClick()
{
    if (!m_document->restorePrevious())
        return;
    const TSheetSession &s = session();
    m_announcer->announceSettled(
        spoken::restored(s.Sheet.Identity.CharacterName, s.Sheet.Identity.PlayerName, s.Sheet.Points));
}

void TMainForm::mEditSkillClick()
{
    m_document->run([this] {
        const int given = session().beforeCatalogueEditor();
        refresh();
        TFileForm form(session().appDir(), *m_prompter, given, this, storage().writeDevice());
        form.exec();
        session().afterCatalogueEditor(given, form.magicKindCount());
    });
}

void TMainForm::SGridKeyUp(TCategory table, int row, RowCommand command)
{
    StepName step;
    if (command == RowCommand::DeleteRow)
        step = stepnames::rowDeleted(table, row);
    else if (command == RowCommand::ChangeValue)
        step = stepnames::unitsChanged(table, row);
    forwardRowCommand(table, row, command, step);
}

void TMainForm::acPrintExecute()
{
    m_document->run([this] {
        if (storage().CheckBeforeSaving())
            showSheetPreview(this, makeReportData(session()));
    });
}

// «Сохранить в PDF…»: the printed sheet's pages into a file the user picks.
void TMainForm::acSavePdfExecute()
{
    m_document->run([this] {
        if (!storage().CheckBeforeSaving())
            return;
        const TSheetReportData data = makeReportData(session());
        const QString path = m_prompter->saveFileName(
            QStringLiteral("Сохранить в PDF"), m_document->proposedPdfPath(), QStringLiteral("PDF (*.pdf)"));
        if (path.isEmpty())
            return;
        QString error;
        bool written;
        {
            BusyScope busy(*m_prompter);
            written = writeSheetPdf(data, path, error);
        }
        if (written) {
            m_document->notePdfSaved(path);
            m_announcer->announce(spoken::pdfSaved(path));
        } else
            m_prompter->error(error);
    });
}

void TMainForm::mAboutClick()
{
    m_document->run([this] {
        TAboutBox box(this);
        box.exec();
    });
}
