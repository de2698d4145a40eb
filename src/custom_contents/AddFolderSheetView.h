/*
 * Declares the add-folder sheet. Accessors expose its controls and selected values, and the public
 * handlers are what its buttons connect to. The private builders run once in the constructor and
 * fill the widget pointer members, which stay null until then.
 */
#pragma once

#include "custom_contents/ContentServices.h"
#include "custom_contents/SymbolPicker.h"
#include "kit/pages/SheetFrame.h"

#include <QPointer>

class DropdownHighlight;
class FormTextField;
class PopoverHost;
class RejectedAttempts;
class QAbstractButton;
class QLabel;

// "Add Folder": one click on Documents, Downloads or Desktop, or a folder of
// the user's own with a name, a path, a colour and a symbol.
class AddFolderSheetView : public SheetFrame {
    Q_OBJECT
public:
    // `presenter` is passed on to SheetFrame. The services are copied into the sheet.
    AddFolderSheetView(const ContentServices &services, QWidget *presenter);

    FormTextField *nameField() const { return m_name; }
    FormTextField *pathField() const { return m_path; }
    QAbstractButton *folderButton() const { return m_folderButton; }
    QAbstractButton *colorButton() const { return m_colorButton; }
    QAbstractButton *symbolButton() const { return m_symbolButton; }
    QAbstractButton *saveButton() const { return m_saveButton; }
    // The one-click buttons, by folder name.
    QAbstractButton *predefinedButton(const QString &name) const;
    // The validation message, empty while there is none.
    QString errorMessage() const;
    RejectedAttempts *attempts() const { return m_attempts; }
    // Returns a reference, so this must not be called before the constructor has created the
    // highlight.
    DropdownHighlight &hoveredDropdownItem() const { return *m_hoveredDropdownItem; }
    QString selectedColor() const { return m_selectedColor; }
    QString selectedIcon() const { return m_selectedIcon; }
    // Null until the symbol picker is first opened, and null again once the picker is destroyed.
    SymbolPicker *symbolPicker() const { return m_symbolPicker; }

    void addPredefinedFolder(const QString &name);
    void chooseFolderPath();
    void showColorDropdown();
    void selectFolderColor(int index);
    void showSymbolPicker();
    void saveNewFolder();

private:
    QWidget *predefinedRow();
    QWidget *fieldsBlock();
    QWidget *buttonsRow();
    void add(const QString &name, const QString &path, const QString &color, const QString &icon);
    void failWith(const QString &message);
    void showError(const QString &message);

    ContentServices m_services;
    QList<PredefinedFolder> m_predefinedFolders;
    // Holds one button per predefined folder, in the same order as `m_predefinedFolders`.
    QList<QAbstractButton *> m_predefinedButtons;
    FormTextField *m_name = nullptr;
    FormTextField *m_path = nullptr;
    QAbstractButton *m_folderButton = nullptr;
    QAbstractButton *m_colorButton = nullptr;
    QAbstractButton *m_symbolButton = nullptr;
    QAbstractButton *m_cancelButton = nullptr;
    QAbstractButton *m_saveButton = nullptr;
    QLabel *m_error = nullptr;
    RejectedAttempts *m_attempts = nullptr;
    // Has no default value. The constructor's initialiser always sets it.
    DropdownHighlight *m_hoveredDropdownItem;
    PopoverHost *m_popoverHost = nullptr;
    QPointer<SymbolPicker> m_symbolPicker;
    // These are the defaults for a new folder until the user picks otherwise. The colour is
    // matched by name against FolderColor.
    QString m_selectedColor = QStringLiteral("Blue");
    QString m_selectedIcon = QStringLiteral("face.smiling");
};
