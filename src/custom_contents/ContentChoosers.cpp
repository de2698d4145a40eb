/*
 * Builds the desktop's choosers as lambdas. The application and folder choosers run modal dialogs
 * with exec and turn a cancel into an empty optional. The icon chooser opens a file dialog and
 * returns before the user picks, passing the file to its callback later.
 */
#include "custom_contents/ContentChoosers.h"

#include "custom_contents/ApplicationChooser.h"
#include "platform/desktop/Workspace.h"

#include <QFileDialog>

ContentChoosers ContentChoosers::desktop(Workspace &workspace)
{
    ContentChoosers choosers;
    // The workspace is captured by reference, so it must outlive these choosers.
    choosers.application = [&workspace](QWidget *parent) -> std::optional<InstalledApplication> {
        ApplicationChooser chooser(workspace.installedApplications(), parent);
        if (chooser.exec() != QDialog::Accepted)
            return std::nullopt;
        return chooser.chosen();
    };
    choosers.folder = [](QWidget *parent) -> std::optional<QString> {
        QFileDialog dialog(parent);
        dialog.setFileMode(QFileDialog::Directory);
        dialog.setOption(QFileDialog::ShowDirsOnly);
        dialog.setLabelText(QFileDialog::Accept, QStringLiteral("Select Folder"));
        // A cancel or an empty selection gives nullopt; otherwise the first selected path is
        // returned.
        if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
            return std::nullopt;
        return dialog.selectedFiles().constFirst();
    };
    choosers.iconFile = [](QWidget *parent, std::function<void(const QString &path)> chosen) {
        auto *dialog = new QFileDialog(parent);
        // The dialog lives on the heap past this call, so it deletes itself when closed.
        dialog->setAttribute(Qt::WA_DeleteOnClose);
        dialog->setFileMode(QFileDialog::ExistingFile);
        // The extension in any letter case: "Icon.PNG" and "App.ICNS" too.
        dialog->setNameFilter(QStringLiteral("Icons (*.[iI][cC][nN][sS] *.[pP][nN][gG])"));
        // The dialog is the connection's context and a child of `parent`, so the callback cannot
        // run once either is destroyed.
        QObject::connect(dialog, &QFileDialog::fileSelected, dialog, std::move(chosen));
        dialog->open();
    };
    return choosers;
}
