/*
 * Handles the password step after a login on one transaction of IBDBVOXA. It reads the user's row
 * through the current-password procedure, then either returns the typed password untouched,
 * refreshes the stored digest, or runs the change dialog. Every path that returns a password
 * commits; only a declined change rolls back, so nothing written in this step is kept then.
 */
#include "access/users/OwnPassword.h"

#include "access/users/TfrmChangeOwnPwd.h"
#include "common/ConstantsUnt.h"
#include "common/PasswordDigest.h"
#include "common/Ui.h"
#include "db/SchemaUpgrade.h"
#include "db/TVOXA_DM.h"
#include "db/fb/SqlText.h"
#include "db/fb/Statement.h"
#include "db/fb/Transaction.h"
#include "shell/ShellContext.h"

namespace OwnPassword {

namespace {

void storeDigest(Transaction& tr, const QString& password)
{
    Statement st(tr, QStringLiteral("EXECUTE PROCEDURE %1 (:PW)").arg(SchemaUpgrade::kSetCurrentPasswordProcedure));
    st.setParam(QStringLiteral("PW"), PasswordDigest::make(password));
    st.execute();
}

} // namespace

std::optional<QString> AfterLogin(ShellContext& shell, QWidget* owner, const QString& typed)
{
    Transaction tr(shell.dm().IBDBVOXA);
    tr.start();
    std::optional<QString> stored;
    bool mustChange = false;
    {
        Statement own(tr, QStringLiteral("SELECT USR_PW, USR_PW_CHANGE FROM %1").arg(SchemaUpgrade::kCurrentPasswordProcedure));
        own.execute();
        if (own.next()) {
            stored = own.value(0).toString();
            mustChange = own.value(1).toInt() == 1;
        }
    }
    if (!stored) { // an account without a row: nothing of his to keep
        tr.commit();
        return typed;
    }

    if (!mustChange) {
        const PasswordDigest::Result r = PasswordDigest::check(typed, *stored);
        if (!r.matches || r.outdated)
            storeDigest(tr, typed);
        tr.commit();
        return typed;
    }

    TfrmChangeOwnPwd dialog(owner, typed);
    if (Ui::exec(dialog) != QDialog::Accepted) {
        tr.rollback();
        Ui::message(owner, K::Caption, K::PasswordNotChanged, Ui::Icon::Warning);
        return std::nullopt;
    }
    const QString fresh = dialog.password();
    // The server account is changed first and the row's digest after it, in the same transaction;
    // the statement text is built rather than parameterised, so quoteString puts the new password
    // in as a quoted SQL literal.
    tr.executeImmediate(QStringLiteral("ALTER CURRENT USER SET PASSWORD %1").arg(SqlText::quoteString(fresh)));
    storeDigest(tr, fresh);
    tr.commit();
    return fresh;
}

} // namespace OwnPassword
