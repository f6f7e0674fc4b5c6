#include "records/orders/OrderFileBrowse.h"

#include "common/ConstantsUnt.h"
#include "common/Ui.h"
#include "db/TVOXA_DM.h"
#include "db/dataset/Dataset.h"
#include "shell/OpenQuery.h"

#include <QDir>
#include <QFileInfo>

OrderFileBrowse::OrderFileBrowse(TVOXA_DM& dm, QWidget* owner, DigestProgressFactory progress)
    : dm_(dm)
    , owner_(owner)
    , progress_(std::move(progress))
{
}

QString OrderFileBrowse::fileNameOf(const QString& path) { return QFileInfo(path).fileName(); }

QString OrderFileBrowse::folderOf(const QString& path)
{
    QString folder = QDir::toNativeSeparators(QFileInfo(path).absolutePath());
    if (!folder.endsWith(QDir::separator()))
        folder += QDir::separator();
    return folder;
}

bool OrderFileBrowse::fits(const QString& name, const QString& folder) const
{
    Dataset& files = dm_.dataset(Datasets::IBDataSetOrdersFilesSlave);
    const int nameWidth = files.fieldByName(QStringLiteral("ORD_FILE_NAME"))->width();
    const int folderWidth = files.fieldByName(QStringLiteral("ORD_FILE_PATH"))->width();
    if (nameWidth > 0 && name.size() > nameWidth) {
        Ui::warn(owner_, K::FileNameTooLong.arg(nameWidth).arg(name.size()).arg(name));
        return false;
    }
    if (folderWidth > 0 && folder.size() > folderWidth) {
        Ui::warn(owner_, K::FileFolderTooLong.arg(folderWidth).arg(folder.size()).arg(folder));
        return false;
    }
    return true;
}

void OrderFileBrowse::AC_File_BrowseExecute()
{
    const QString path = Ui::openFileName(owner_);
    if (path.isEmpty())
        return;
    const QString name = fileNameOf(path);
    const QString folder = folderOf(path);
    // Refused before the row changes (a detail that has read nothing yet
    // learns its widths when its row starts: checked again then).
    if (!fits(name, folder))
        return;

    Dataset& files = dm_.dataset(Datasets::IBDataSetOrdersFilesSlave);
    if (!files.isEditing()) {
        if (files.isEmpty())
            files.insert(); // without an order this leads to the order wizard and leaves no row
        else
            files.edit();
    }
    if (!files.isEditing() || !fits(name, folder))
        return;

    QString digest;
    try {
        const std::unique_ptr<DigestProgress> progress = progress_(owner_, path);
        const std::optional<QString> computed = HashFileToHex(path, *progress);
        if (!computed)
            return; // stopped by the user: the row stays as it is
        digest = *computed;
    } catch (const FileReadError& e) {
        Ui::warn(owner_, K::FileCannotBeRead.arg(e.path, e.reason));
        return;
    }

    const OpenQuery found(dm_.dataset(Datasets::IBQueryFindSha1Hash), QStringLiteral("ARANAN_HASH"), digest);
    if (!found->isEmpty()) {
        const qlonglong order = found->fieldByName(QStringLiteral("ORD_FILE_ORD_ID_FR"))->asInt64();
        QString question = K::DuplicateFileQuestion;
        question.replace(QLatin1String("%d"), QString::number(order));
        if (!Ui::ask(owner_, question))
            return;
    }
    files.setValue(QStringLiteral("ORD_FILE_SHA1_HASH"), digest);
    files.setValue(QStringLiteral("ORD_FILE_NAME"), name);
    files.setValue(QStringLiteral("ORD_FILE_PATH"), folder);
}
