// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "tests/board/boardhttp.h"
#include "tests/board/boardprocess.h"

#include <gtest/gtest.h>

#include <memory>

namespace zam::test {

// One board for a whole suite, without rate limits (the suite sends many requests from one
// address); each test makes players of its own, so none depends on another's records.
class SharedBoard : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        database() = std::make_unique<BoardDatabase>();
        board() = std::make_unique<BoardProcess>();
        started() = database()->isValid()
                    && board()->start(database()->arguments()
                                      + QStringList{QStringLiteral("--limit-address"), QStringLiteral("0"),
                                                    QStringLiteral("--limit-player"), QStringLiteral("0")});
    }
    static void TearDownTestSuite()
    {
        if (board() && board()->running())
            board()->stop();
        board().reset();
        database().reset();
    }
    void SetUp() override
    {
        ASSERT_TRUE(started()) << board()->errors().toStdString();
        client = board()->client();
    }

    static std::unique_ptr<BoardDatabase> &database()
    {
        static std::unique_ptr<BoardDatabase> kept;
        return kept;
    }
    static std::unique_ptr<BoardProcess> &board()
    {
        static std::unique_ptr<BoardProcess> kept;
        return kept;
    }
    static bool &started()
    {
        static bool kept = false;
        return kept;
    }

    std::unique_ptr<httplib::Client> client;
};

} // namespace zam::test
