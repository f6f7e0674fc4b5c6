// The date fields that offer calendar entries, one row of a table per field:
// an empty date is refused, No leaves the record as it is, Yes stores it and
// opens the calendar's editor; the alarms are quiet in between.

#include "HandlersFixture.h"

#include "common/ConstantsUnt.h"
#include "records/clients/ClientFieldHandlers.h"
#include "records/orders/OrderFieldHandlers.h"
#include "records/translators/TranslatorFieldHandlers.h"

namespace {

struct Handlers
{
    ClientFieldHandlers clients;
    TranslatorFieldHandlers translators;
    OrderFieldHandlers orders;
};

struct DateCase
{
    const char* name;
    DatasetName dataset;
    const char* column;
    QString question;
    std::function<bool(Handlers&)> leave;
    // The calls around the editor after a Yes, between "suspend", "clear" and the end.
    QStringList afterYes;
};

const DateCase kDates[] = {
    {"ClientFoundingDate", Datasets::IBDataSetClients, "CLI_DOB_OR_ESTB", K::ClientAnniversaryQuestion,
     [](Handlers& h) { return h.clients.DBEditCLI_DOB_OR_ESTBExit(); },
     {QStringLiteral("mark client"), QStringLiteral("resume"), QStringLiteral("open anniversary")}},
    {"ContactBirthDate", Datasets::IBDataSetClient_PersonSlave, "CLI_CNT_PRSN_DOB", K::ContactAnniversaryQuestion,
     [](Handlers& h) { return h.clients.DBEditCLI_CNT_PRSN_DOBExit(); },
     {QStringLiteral("mark contact"), QStringLiteral("resume"), QStringLiteral("open anniversary")}},
    {"TranslatorBirthDate", Datasets::IBDataSetTranslators, "TRNSLTR_DOB", K::TranslatorAnniversaryQuestion,
     [](Handlers& h) { return h.translators.DBEditTRNSLTR_DOBExit(); },
     {QStringLiteral("mark translator"), QStringLiteral("resume"), QStringLiteral("open anniversary")}},
    // Reminders switch the alarms on again only after their editor has closed.
    {"TenderBidDate", Datasets::IBDataSetContracts, "CONT_BID_DATE", K::BidReminderQuestion,
     [](Handlers& h) { return h.clients.DBEditContractBiddingDateExit(); },
     {QStringLiteral("open staff"), QStringLiteral("resume")}},
    {"TranslatorDeliveryDate", Datasets::IBDataSetOrdersTranslatorsSlave, "ORD_ASSG_TR_TAR_DEL_DATE",
     K::OrderTranslatorReminderQuestion, [](Handlers& h) { return h.orders.DBEditORD_ASSG_TR_TAR_DEL_DATEExit(); },
     {QStringLiteral("open translator"), QStringLiteral("resume")}},
};

const QStringList kQuietThenOn = {QStringLiteral("suspend"), QStringLiteral("clear"), QStringLiteral("resume")};

class DateFieldHandlers : public HandlersTest, public ::testing::WithParamInterface<DateCase>
{
protected:
    void SetUp() override
    {
        HandlersTest::SetUp();
        handlers.emplace(Handlers{{*dm, calendar, nullptr}, {*dm, calendar, nullptr}, {*dm, calendar, nullptr}});
    }

    std::optional<Handlers> handlers;

    // The field's record, changed as a user would by typing the date (or clearing it).
    Dataset& recordWithDate(const QVariant& date)
    {
        Dataset& d = ds(GetParam().dataset);
        d.edit();
        d.setValue(QLatin1String(GetParam().column), date);
        return d;
    }
};

TEST_P(DateFieldHandlers, EmptyDateIsRefused)
{
    Dataset& d = recordWithDate(QVariant());
    ScriptedUser user;
    user.expectMessage(K::EnterValidDate, Answer::Ok, {.caption = K::Caption, .icon = Ui::Icon::None});
    EXPECT_FALSE(GetParam().leave(*handlers)) << "the focus stays in the field";
    EXPECT_TRUE(user.done());
    EXPECT_EQ(calendar.calls, kQuietThenOn) << "no question, and the alarms ring again";
    EXPECT_EQ(d.state(), DatasetState::Edit);
}

TEST_P(DateFieldHandlers, NoLeavesTheRecordUnpostedAndOpensNothing)
{
    Dataset& d = recordWithDate(QDate(1980, 5, 19));
    ScriptedUser user;
    user.expectMessage(GetParam().question, Answer::No, {.caption = K::Caption, .buttons = Ui::Buttons::YesNo});
    EXPECT_TRUE(GetParam().leave(*handlers));
    EXPECT_TRUE(user.done());
    EXPECT_EQ(calendar.calls, kQuietThenOn);
    EXPECT_EQ(d.state(), DatasetState::Edit);
    EXPECT_TRUE(d.modified());
}

TEST_P(DateFieldHandlers, YesStoresTheRecordBeforeTheEditorOpens)
{
    Dataset& d = recordWithDate(QDate(1980, 5, 19));
    std::optional<DatasetState> stateAtOpen;
    calendar.onOpen = [&] { stateAtOpen = d.state(); };
    ScriptedUser user;
    user.expectMessage(GetParam().question, Answer::Yes);
    EXPECT_TRUE(GetParam().leave(*handlers));
    EXPECT_TRUE(user.done());
    EXPECT_EQ(calendar.calls, QStringList({QStringLiteral("suspend"), QStringLiteral("clear")}) + GetParam().afterYes);
    EXPECT_EQ(stateAtOpen, DatasetState::Browse);
    EXPECT_EQ(d.value(QLatin1String(GetParam().column)), QVariant(QDate(1980, 5, 19)));
}

// A record that cannot be stored opens no editor; the alarms ring again all the same.
TEST_P(DateFieldHandlers, FailingStoreOpensNoEditorAndTurnsTheAlarmsBackOn)
{
    Dataset& d = recordWithDate(QDate(1980, 5, 19));
    // Every one of these records has a required text column; emptied, the post fails.
    Field* required = nullptr;
    for (Field* f : d.fields())
        if (f->required() && f->isText() && !f->isKey()) {
            required = f;
            break;
        }
    if (!required) { // the order translator: its translator is required
        required = d.fieldByName(QStringLiteral("ORD_ASSG_TR_LANG_PAIR_ID_FR"));
    }
    required->clear();
    ScriptedUser user;
    user.expectMessage(GetParam().question, Answer::Yes);
    EXPECT_ANY_THROW(GetParam().leave(*handlers));
    EXPECT_TRUE(calendar.calls.filter(QStringLiteral("open")).isEmpty());
    EXPECT_EQ(calendar.calls.count(QStringLiteral("suspend")), calendar.calls.count(QStringLiteral("resume")));
    EXPECT_EQ(d.state(), DatasetState::Edit);
}

INSTANTIATE_TEST_SUITE_P(Records, DateFieldHandlers, ::testing::ValuesIn(kDates),
                         [](const ::testing::TestParamInfo<DateCase>& testCase) { return std::string(testCase.param.name); });

// An order translator without a translator asks nothing.
TEST_F(HandlersTest, DeliveryDateWithoutTranslatorAsksNothing)
{
    OrderFieldHandlers orders(*dm, calendar, nullptr);
    Dataset& assigned = ds(Datasets::IBDataSetOrdersTranslatorsSlave);
    assigned.insert();
    assigned.setValue(QStringLiteral("ORD_ASSG_TR_TAR_DEL_DATE"), QDate(2026, 4, 1));
    ScriptedUser user; // no question
    EXPECT_TRUE(orders.DBEditORD_ASSG_TR_TAR_DEL_DATEExit());
    EXPECT_TRUE(user.done());
    EXPECT_EQ(calendar.calls, kQuietThenOn);
    EXPECT_EQ(assigned.state(), DatasetState::Insert);
}

} // namespace
