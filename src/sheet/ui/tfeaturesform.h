// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 the Morventa developers
#pragma once

#include <QDialog>
#include <QStringList>

class IPrompter;
class QLabel;
class QLineEdit;
class QPushButton;
class SpinButton;

// "Уточнение": asks the power level of a feature priced per level and, when the entry needs
// it, the concrete field of use. It ends only through its OK button.
class TFeaturesForm : public QDialog
{
    Q_OBJECT
public:
    TFeaturesForm(const QString &priceText, bool needsConcrete, IPrompter &prompter,
                  QWidget *parent = nullptr);

    int LevelCount() const { return m_levelCount; }
    // Valid once the dialog has been accepted.
    const QString &ChosenPrice() const { return m_chosenPrice; }
    const QString &Refinement() const { return m_refinement; }

    QLabel *lText() const { return m_lText; }
    QLineEdit *edText() const { return m_edText; }
    QLabel *lPower() const { return m_lPower; }
    QLineEdit *edPower() const { return m_edPower; }
    SpinButton *sbPower() const { return m_sbPower; }
    QPushButton *btnOK() const { return m_btnOK; }

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void FormShow();
    void btnOKClick();
    void sbPowerUpClick();
    void sbPowerDownClick();
    void stepPower(int delta);
    void refuse(const QString &text);

    IPrompter &m_prompter;
    bool m_needsConcrete;
    int m_levelCount;
    QStringList m_levels;
    QString m_chosenPrice;
    QString m_refinement;

    QLabel *m_lText;
    QLineEdit *m_edText;
    QLabel *m_lPower;
    QLineEdit *m_edPower;
    SpinButton *m_sbPower;
    QPushButton *m_btnOK;
};
