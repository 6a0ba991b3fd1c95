// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 the Morventa developers
#include "tfeaturesform.h"

#include "common/guard.h"
#include "common/prompter.h"
#include "common/ui/formlook.h"
#include "common/ui/selectonentry.h"
#include "sheet/refinement.h"
#include "spinbutton.h"
#include "typinglimit.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {
// Asks for the level of a feature and, where needed, a text that makes it concrete, then hands
// back the price for that level and a refinement text. The constructor builds both rows and
// FormShow hides or shifts them to suit the case. The arrows and OK work on the same level box:
// stepPower rewrites its text, while btnOKClick checks it, stores both results and accepts. A
// failed check goes through refuse and leaves the dialog open.
const QString kNotDigits = QStringLiteral("Для указания 'мощности' особенности используйте цифры");
const QString kOutOfRange = QStringLiteral("Выход за пределы разрешенного диапазона");
} // namespace

TFeaturesForm::TFeaturesForm(const QString &priceText, bool needsConcrete, IPrompter &prompter,
                             QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint), m_prompter(prompter),
      m_needsConcrete(needsConcrete), m_levelCount(refinement::LevelCount(priceText)),
      m_levels(refinement::Levels(priceText))
{
    setObjectName(QStringLiteral("TFeaturesForm"));
    setWindowTitle(QStringLiteral("Уточнение"));
    formlook::applyFormLook(this);

    m_lText = new QLabel(QStringLiteral("Конкретизируйте выбранную особенность"), this);
    m_lText->setObjectName(QStringLiteral("lText"));
    m_lText->move(8, 8);
    m_lText->adjustSize();

    m_edText = new QLineEdit(this);
    m_edText->setObjectName(QStringLiteral("edText"));
    m_edText->setGeometry(8, 24, 273, 21);
    m_lText->setBuddy(m_edText);

    m_lPower = new QLabel(QStringLiteral("Укажите \"мощность\" особенности (min - 1, max - "), this);
    m_lPower->setObjectName(QStringLiteral("lPower"));
    m_lPower->setWordWrap(true);
    m_lPower->setGeometry(8, 56, 181, 26);

    m_edPower = new QLineEdit(QStringLiteral("1"), this);
    m_edPower->setObjectName(QStringLiteral("edPower"));
    m_edPower->setGeometry(200, 62, 61, 21);
    limitTyping(m_edPower, 1);
    // One character fits: the level shown must give way to the one typed.
    selectOnEntry(m_edPower);
    m_lPower->setBuddy(m_edPower);

    m_sbPower = new SpinButton(this);
    m_sbPower->setObjectName(QStringLiteral("sbPower"));
    m_sbPower->setGeometry(263, 60, 17, 25);
    m_sbPower->setAccessibleSubject(QStringLiteral("Мощность"));
    connect(m_sbPower, &SpinButton::upClicked, this, [this] { sbPowerUpClick(); });
    connect(m_sbPower, &SpinButton::downClicked, this, [this] { sbPowerDownClick(); });

    m_btnOK = new QPushButton(QStringLiteral("OK"), this);
    m_btnOK->setObjectName(QStringLiteral("btnOK"));
    m_btnOK->setGeometry(112, 96, 75, 25);
    // Enter presses OK, which checks the level as a click does.
    m_btnOK->setDefault(true);
    connect(m_btnOK, &QPushButton::clicked, this,
            [this] { runGuarded(m_prompter, [this] { btnOKClick(); }); });

    // The size for both rows; FormShow shrinks it when one is hidden, so it must run after this
    // and after every widget exists.
    setFixedSize(287, 123);
    FormShow();
}

void TFeaturesForm::FormShow()
{
    m_lPower->setText(refinement::powerCaption(m_levelCount));
    // Without the text row the level row and OK move up by 48: the label from 56 to 8, the box
    // from 62 to 14, OK from 96 to 48.
    if (!m_needsConcrete) {
        m_lText->hide();
        m_edText->hide();
        m_lPower->move(8, 8);
        m_edPower->move(200, 14);
        m_sbPower->move(263, 12);
        m_btnOK->move(112, 48);
        setFixedSize(287, 110);
    } else if (m_levelCount == 1) {
        m_lPower->hide();
        m_edPower->hide();
        m_sbPower->hide();
        m_btnOK->move(112, 56);
        setFixedSize(287, 83);
    }
}

void TFeaturesForm::refuse(const QString &text)
{
    m_prompter.error(text);
    // SpinButton takes the focus on the mouse press only, so repeats of a held arrow do not pull
    // it back from the box.
    m_edPower->setFocus();
}

void TFeaturesForm::btnOKClick()
{
    int level = 0;
    switch (refinement::checkLevel(m_edPower->text(), m_levelCount, level)) {
    case refinement::LevelCheck::NotNumber:
        refuse(kNotDigits);
        return;
    case refinement::LevelCheck::OutOfRange:
        refuse(kOutOfRange);
        return;
    case refinement::LevelCheck::Ok:
        break;
    }
    m_refinement =
        refinement::refinementText(m_needsConcrete, m_levelCount, m_edPower->text(), m_edText->text());
    // Levels count from 1 and the list from 0: level 2 takes item 1. value() gives an empty string
    // for an index outside the list, where at() would assert.
    m_chosenPrice = m_levels.value(level - 1);
    accept();
}

void TFeaturesForm::stepPower(int delta)
{
    runGuarded(m_prompter, [this, delta] {
        // The step works on a copy, so a refused one leaves the box as the user typed it.
        QString text = m_edPower->text();
        if (!refinement::stepLevel(text, m_levelCount, delta))
            refuse(kNotDigits);
        else
            setTextByProgram(m_edPower, text);
    });
}

void TFeaturesForm::sbPowerUpClick()
{
    stepPower(+1);
}

void TFeaturesForm::sbPowerDownClick()
{
    stepPower(-1);
}

void TFeaturesForm::keyPressEvent(QKeyEvent *event)
{
    // There is no cancel button: Escape must not end the dialog.
    if (event->key() == Qt::Key_Escape)
        return;
    // QDialog turns Enter into a press of the default button, so other keys must still reach it.
    QDialog::keyPressEvent(event);
}

void TFeaturesForm::closeEvent(QCloseEvent *event)
{
    // The result stays Rejected until accept() sets it, so a close request from the window system
    // is refused before OK.
    if (result() != Accepted)
        event->ignore();
}
