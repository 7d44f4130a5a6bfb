// SPDX-License-Identifier: GPL-3.0-or-later
// The client against a real board on loopback: a player registered, a real clear sent, kept,
// answered the same when sent again, shown in the top list and fetched back with its path; a
// forged run and a bad name refused with the board's reasons.
#include "online/boardaddress.h"
#include "online/boardclient.h"
#include "tests/board/clearrun.h"
#include "tests/board/sharedboard.h"
#include "tests/online/waitresult.h"

#include <QUuid>

#include <memory>

namespace zam::test {
namespace {

using online::BoardClient;

class Client : public SharedBoard {
protected:
    void SetUp() override
    {
        SharedBoard::SetUp();
        board_ = std::make_unique<BoardClient>(std::get<QUrl>(online::boardAddressFrom(board()->url())));
    }

    // A clear of the built-in stage 1 the board will take, with a fresh id.
    std::optional<online::RunToSend> clearOfStageOne()
    {
        const Reply picture = get(*client, QStringLiteral("/v1/packs/builtin/stages/1/picture"));
        if (picture.status != 200)
            return std::nullopt;
        const auto decoded = pictureOf(picture.body);
        if (!decoded)
            return std::nullopt;
        const auto run = clearOf(*decoded, Mode::Normal);
        if (!run)
            return std::nullopt;
        return asSent(*run);
    }
    static online::RunToSend asSent(const ClearRun &run)
    {
        return {run.id, run.pack, run.stage, run.mode, static_cast<LapTime>(run.lap), run.path};
    }
    // A new player's identity on the board, through the client.
    online::NewPlayer registered(const QString &name)
    {
        Awaited<online::NewPlayer> player;
        board_->registerPlayer(name, player.callback());
        EXPECT_TRUE(player.arrive());
        EXPECT_TRUE(player.value()) << describe(player.result());
        return player.value() ? *player.value() : online::NewPlayer{};
    }
    template <typename Value>
    static std::string describe(const online::BoardResult<Value> &result)
    {
        if (const auto *refusal = std::get_if<online::BoardRefusal>(&result))
            return "refused " + std::to_string(refusal->status) + " " + refusal->error.toStdString() + " "
                   + refusal->reason.toStdString();
        if (const auto *failure = std::get_if<online::BoardFailure>(&result))
            return "failed " + failure->reason.toStdString() + " " + failure->details.toStdString();
        return "taken";
    }

    std::unique_ptr<BoardClient> board_;
};

TEST_F(Client, HealthAndThePacksList)
{
    Awaited<BoardClient::Healthy> health;
    board_->health(health.callback());
    ASSERT_TRUE(health.arrive());
    EXPECT_TRUE(health.value()) << describe(health.result());

    Awaited<std::vector<online::PackEntry>> packs;
    board_->packs(packs.callback());
    ASSERT_TRUE(packs.arrive());
    ASSERT_TRUE(packs.value()) << describe(packs.result());
    ASSERT_FALSE(packs.value()->empty());
    EXPECT_EQ(packs.value()->front().pack, QStringLiteral("builtin"));
    EXPECT_EQ(packs.value()->front().stages, 10);
}

TEST_F(Client, ARunIsTakenAnsweredTheSameAgainListedAndFetched)
{
    const online::NewPlayer player = registered(QStringLiteral("ONL"));
    ASSERT_FALSE(player.token.isEmpty());
    board_->setToken(player.token);
    const auto run = clearOfStageOne();
    ASSERT_TRUE(run) << "no way from start to goal on stage 1";

    Awaited<online::RunTaken> first;
    board_->sendRun(*run, first.callback());
    ASSERT_TRUE(first.arrive());
    ASSERT_TRUE(first.value()) << describe(first.result());
    EXPECT_EQ(first.value()->run, run->id.toLower());
    EXPECT_EQ(first.value()->lap, run->lap);
    EXPECT_GE(first.value()->rank, 1);

    Awaited<online::RunTaken> again;
    board_->sendRun(*run, again.callback());
    ASSERT_TRUE(again.arrive());
    ASSERT_TRUE(again.value()) << describe(again.result());
    EXPECT_EQ(again.value()->run, first.value()->run);
    EXPECT_EQ(again.value()->rank, first.value()->rank);

    Awaited<std::vector<online::TopEntry>> top;
    board_->top(QStringLiteral("builtin"), 1, Mode::Normal, 100, top.callback());
    ASSERT_TRUE(top.arrive());
    ASSERT_TRUE(top.value()) << describe(top.result());
    const auto entry = std::find_if(top.value()->begin(), top.value()->end(),
                                    [&](const online::TopEntry &listed) { return listed.run == first.value()->run; });
    ASSERT_NE(entry, top.value()->end());
    EXPECT_EQ(entry->name, QStringLiteral("ONL"));
    EXPECT_EQ(entry->lap, run->lap);
    EXPECT_TRUE(entry->at.isValid());

    Awaited<online::BoardRun> fetched;
    board_->run(first.value()->run, fetched.callback());
    ASSERT_TRUE(fetched.arrive());
    ASSERT_TRUE(fetched.value()) << describe(fetched.result());
    EXPECT_EQ(fetched.value()->path, run->path);
    EXPECT_EQ(fetched.value()->lap, run->lap);
    EXPECT_EQ(fetched.value()->stage, 1);
    EXPECT_EQ(fetched.value()->mode, Mode::Normal);
    EXPECT_EQ(fetched.value()->name, QStringLiteral("ONL"));
}

TEST_F(Client, RefusalsCarryTheBoardsWordAndReason)
{
    const online::NewPlayer player = registered(QStringLiteral("FRG"));
    board_->setToken(player.token);
    const Reply picture = get(*client, QStringLiteral("/v1/packs/builtin/stages/1/picture"));
    const auto decoded = pictureOf(picture.body);
    ASSERT_TRUE(decoded);
    const auto clear = clearOf(*decoded, Mode::Normal);
    ASSERT_TRUE(clear);

    Awaited<online::RunTaken> forged;
    board_->sendRun(asSent(forgedFaster(*clear)), forged.callback());
    ASSERT_TRUE(forged.arrive());
    ASSERT_TRUE(forged.refusal()) << describe(forged.result());
    EXPECT_EQ(forged.refusal()->status, 422);
    EXPECT_FALSE(forged.refusal()->error.isEmpty());
    EXPECT_NE(forged.refusal()->error, QStringLiteral("field"));
    EXPECT_FALSE(forged.refusal()->reason.isEmpty());
    EXPECT_FALSE(forged.refusal()->reason.contains(player.token));

    Awaited<online::NewPlayer> badName;
    board_->registerPlayer(QStringLiteral("ABCD"), badName.callback());
    ASSERT_TRUE(badName.arrive());
    ASSERT_TRUE(badName.refusal()) << describe(badName.result());
    EXPECT_EQ(badName.refusal()->status, 422);
    EXPECT_EQ(badName.refusal()->error, QStringLiteral("name"));
    EXPECT_EQ(badName.refusal()->reason, QStringLiteral("名前を半角３文字で入れてください"));

    BoardClient anonymous(board_->address());
    Awaited<online::RunTaken> withoutToken;
    anonymous.sendRun(asSent(*clear), withoutToken.callback());
    ASSERT_TRUE(withoutToken.arrive());
    ASSERT_TRUE(withoutToken.refusal()) << describe(withoutToken.result());
    EXPECT_EQ(withoutToken.refusal()->status, 401);
    EXPECT_EQ(withoutToken.refusal()->error, QStringLiteral("token"));

    Awaited<online::BoardRun> missing;
    board_->run(QUuid::createUuid().toString(QUuid::WithoutBraces), missing.callback());
    ASSERT_TRUE(missing.arrive());
    ASSERT_TRUE(missing.refusal()) << describe(missing.result());
    EXPECT_EQ(missing.refusal()->status, 404);
    EXPECT_EQ(missing.refusal()->error, QStringLiteral("run"));
    EXPECT_EQ(missing.calls(), 1);
}

} // namespace
} // namespace zam::test
