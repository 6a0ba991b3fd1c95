// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 the Morventa developers
#pragma once

#include <QDialog>

class QPushButton;

// "О прграмме": the program's name, version, author and thanks. No logic of its own.
class TAboutBox : public QDialog
{
    Q_OBJECT
public:
    explicit TAboutBox(QWidget *parent = nullptr);

    QPushButton *OKButton() const { return m_ok; }

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    QPushButton *m_ok;
};
