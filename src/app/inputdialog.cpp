// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 the Morventa developers
#include "inputdialog.h"

#include "common/ui/formlook.h"
#include "common/ui/selectonentry.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

// Builds the dialog from a prompt, a one-line edit and two buttons, which Qt's parent ownership
// deletes along with it. The buttons only set the dialog's result through accept() and reject(),
// and text() reads the edit as it stands. A caller must therefore check the result first, since
// the typed text is still there after Cancel.
InputDialog::InputDialog(const QString &title, const QString &prompt, const QString &text, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("InputDialog"));
    setWindowTitle(title);
    formlook::applyFormLook(this);

    m_prompt = new QLabel(prompt, this);
    m_prompt->setObjectName(QStringLiteral("prompt"));
    // Without this a prompt that looks like HTML would be shown as markup.
    m_prompt->setTextFormat(Qt::PlainText);
    m_edit = new QLineEdit(text, this);
    m_edit->setObjectName(QStringLiteral("edit"));
    // Named rather than tied as a buddy: a prompt with "&" in it must not grow an access key.
    m_edit->setAccessibleName(prompt);
    selectOnEntry(m_edit);

    auto *ok = new QPushButton(QStringLiteral("OK"), this);
    ok->setObjectName(QStringLiteral("OK"));
    // Return pressed in the edit then works as OK.
    ok->setDefault(true);
    auto *cancel = new QPushButton(QStringLiteral("Cancel"), this);
    cancel->setObjectName(QStringLiteral("Cancel"));
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(ok);
    buttons->addWidget(cancel);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(8, 8, 8, 8);
    layout->addWidget(m_prompt);
    layout->addWidget(m_edit);
    layout->addLayout(buttons);
    // Holds the window at the layout's size hint, so the user cannot resize it.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    // The edit is at least as wide as the prompt: a prompt 180 wide gives 233, one 400 wide gives
    // 400.
    m_edit->setMinimumWidth(qMax(233, m_prompt->sizeHint().width()));
}

QString InputDialog::text() const
{
    return m_edit->text();
}
