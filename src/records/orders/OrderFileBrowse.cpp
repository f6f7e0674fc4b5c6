#include "records/orders/OrderFileBrowse.h"

#include "common/ConstantsUnt.h"
#include "common/Cp1254.h"
#include "common/Ui.h"
#include "db/TVOXA_DM.h"
#include "db/dataset/Dataset.h"
#include "shell/OpenQuery.h"

#include <QDir>
#include <QFileInfo>

namespace {

// A row that could not take the file: it is dropped again.
struct FileRowNotStarted
{
};

} // namespace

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

std::optional<QString> OrderFileBrowse::digestOf(const QString& path) const
{
    for (;;) {
        try {
            const std::unique_ptr<DigestProgress> progress = progress_(owner_, path);
            return HashFileToHex(path, *progress); // nothing: stopped by the user
        } catch (const FileChangedError& e) {
            if (!Ui::ask(owner_, K::FileChangedAskAgain.arg(e.path, e.reason)))
                return std::nullopt;
        } catch (const FileReadError& e) {
            Ui::warn(owner_, K::FileCannotBeRead.arg(e.path, e.reason));
            return std::nullopt;
        }
    }
}

void OrderFileBrowse::AC_File_BrowseExecute()
{
    const QString path = Ui::openFileName(owner_);
    if (path.isEmpty())
        return;
    const QString name = fileNameOf(path);
    const QString folder = folderOf(path);
    // Refused before anything changes: what its columns cannot hold.
    for (const QString& text : {name, folder}) {
        for (qsizetype i = 0; i < text.size(); ++i) {
            const qsizetype length = text[i].isHighSurrogate() && i + 1 < text.size() ? 2 : 1;
            const QString character = text.mid(i, length);
            if (!Cp1254::canEncode(character)) {
                Ui::warn(owner_, K::FileNameNotStorable.arg(character, QDir::toNativeSeparators(path)));
                return;
            }
            i += length - 1;
        }
    }
    // (A detail that has read nothing yet learns its widths when its row
    // starts: checked again then.)
    if (!fits(name, folder))
        return;

    // The digest first: a file that cannot be read, or whose reading is
    // stopped, changes no row.
    const std::optional<QString> digest = digestOf(path);
    if (!digest)
        return;
    const OpenQuery found(dm_.dataset(Datasets::IBQueryFindSha1Hash), QStringLiteral("ARANAN_HASH"), *digest);
    if (!found->isEmpty()) {
        const qlonglong order = found->fieldByName(QStringLiteral("ORD_FILE_ORD_ID_FR"))->asInt64();
        QString question = K::DuplicateFileQuestion;
        question.replace(QLatin1String("%d"), QString::number(order));
        if (!Ui::ask(owner_, question))
            return;
    }

    // A chosen file is always a file more: a row just started and still
    // empty takes it, otherwise a new row does; a row holding another file
    // is never written over.
    Dataset& files = dm_.dataset(Datasets::IBDataSetOrdersFilesSlave);
    const bool blankNewRow = files.state() == DatasetState::Insert &&
                             files.value(QStringLiteral("ORD_FILE_NAME")).isNull() &&
                             files.value(QStringLiteral("ORD_FILE_SHA1_HASH")).isNull();
    bool started = false;
    if (!blankNewRow) {
        files.checkBrowseMode(); // a pending change of another file is stored first
        files.append();          // without an order this leads to the order wizard and leaves no row
        started = files.state() == DatasetState::Insert;
        if (!started)
            return;
    }
    // The name, folder and digest are set together or not at all.
    try {
        if (!fits(name, folder))
            throw FileRowNotStarted();
        files.setValue(QStringLiteral("ORD_FILE_SHA1_HASH"), *digest);
        files.setValue(QStringLiteral("ORD_FILE_NAME"), name);
        files.setValue(QStringLiteral("ORD_FILE_PATH"), folder);
    } catch (const FileRowNotStarted&) {
        if (started && files.isEditing())
            files.cancel();
    } catch (...) {
        if (started && files.isEditing())
            files.cancel();
        throw;
    }
}
