// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 the Morventa developers
#pragma once

#include "common/textfile.h"

#include <QString>
#include <QStringList>

class IPrompter;

// What each control of the catalogue editor shows, and whether it is enabled. The target box,
// "Новый тип магии" and "Закрыть" are always enabled; a label follows the control it names.
struct EditorView
{
    QStringList targetItems;
    int targetIndex = -1;
    QStringList entryItems;
    int entryIndex = -1;
    QString name;
    QString description; // lines separated by LF
    int difficulty = 0;  // "простой", "сложный", "очень сложный"
    bool cbSpec = false;
    bool cbBanch = false;
    bool cbConcretika = false;
    QString price = QStringLiteral("1");
    QString example; // lExample

    bool entryListEnabled = true;
    bool nameEnabled = true;
    bool descriptionEnabled = true;
    bool difficultyEnabled = true;
    bool additionalEnabled = true; // the group "Дополнительно"
    bool specEnabled = true;
    bool banchEnabled = true;
    bool concretikaEnabled = true;
    bool priceEnabled = true;
    bool addEnabled = true;
    bool delEnabled = true;
    bool clearEnabled = true;
};

enum class TargetClass { None, Skill, Feature, Ritual };

// The catalogue editor's state and handlers; the window TFileForm only shows the view and
// forwards the user's edits and clicks. Data lives in <appDir>/Attributes/.
class TCatalogueEditor
{
public:
    // writeDevice: what the catalogues are written through (textfile::DeviceFactory).
    TCatalogueEditor(const QString &appDir, IPrompter &prompter, int magicKindCount,
                     textfile::DeviceFactory writeDevice = {});

    const EditorView &view() const { return m_view; }
    const QString &editedFile() const { return m_editedFile; }
    int lastTarget() const { return m_lastTarget; }
    const QStringList &targetFiles() const { return m_targetFiles; }
    int magicKindCount() const { return m_magicKindCount; }

    static QStringList difficultyItems();
    static TargetClass classOf(int targetIndex);

    // What the user changed in a control.
    void setTargetIndex(int index) { m_view.targetIndex = index; }
    void setEntryIndex(int index) { m_view.entryIndex = index; }
    void setName(const QString &name); // runs leNameChange when the text changes
    void setDescription(const QString &text) { m_view.description = text; }
    void setDifficulty(int index); // runs rgDifClick
    void setSpec(bool on) { m_view.cbSpec = on; }
    void setBanch(bool on) { m_view.cbBanch = on; }
    void setConcretika(bool on) { m_view.cbConcretika = on; }
    void setPrice(const QString &text) { m_view.price = text; }

    void FillTargets();
    void FormShow();
    void ComEditExit();
    void LoadEntryList(const QString &path);
    void rgDifClick();
    void leNameChange();
    void lbListClick();
    void btnClearClick();
    bool ValidateFields();
    void AppendEntry(const QString &path);
    // True when the entry was written (added, or put in place of one of the same name).
    bool btnAddClick();
    void btnDelClick(bool silent = false);
    // The kind created; empty when none was.
    QString btnNewMagicClick();

private:
    void setEditing(bool on);
    void enterNoTarget();
    void applyClassStates(TargetClass c);
    void applyEntryLine(const QString &line);
    TargetClass loadedClass() const { return classOf(m_lastTarget); }
    bool editedFileMissing();
    QStringList composeEntry() const;
    bool refuseUnwritable(const QStringList &entry);
    void writeCatalogue(const QByteArray &content);
    bool askRitualsFileName(const QStringList &listLines, QString &fileName);
    bool fileNameTaken(const QStringList &listLines, const QString &fileName) const;
    void createMagicKind(const QString &kind, const QString &fileName);

    QString m_attributesDir;
    IPrompter &m_prompter;
    textfile::DeviceFactory m_writeDevice;
    EditorView m_view;
    QString m_editedFile;
    int m_lastTarget = -1;
    QStringList m_targetFiles;
    int m_magicKindCount = 0;
};
