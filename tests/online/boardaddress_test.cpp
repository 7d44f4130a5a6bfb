// SPDX-License-Identifier: GPL-3.0-or-later
// A board's address: only http(s) with a host, no credentials in it, no fragment.
#include "online/boardaddress.h"

#include <gtest/gtest.h>

namespace zam::online {
namespace {

struct AddressCase {
    const char *written;
    const char *taken; // nullptr: refused
};

class BoardAddress : public ::testing::TestWithParam<AddressCase> {};

TEST_P(BoardAddress, IsTakenAsWrittenOrRefusedWithAReason)
{
    const auto result = boardAddressFrom(QString::fromUtf8(GetParam().written));
    if (GetParam().taken == nullptr) {
        ASSERT_TRUE(std::holds_alternative<QString>(result)) << GetParam().written;
        EXPECT_FALSE(std::get<QString>(result).isEmpty());
        return;
    }
    ASSERT_TRUE(std::holds_alternative<QUrl>(result)) << std::get<QString>(result).toStdString();
    EXPECT_EQ(std::get<QUrl>(result).toString().toStdString(), GetParam().taken);
}

INSTANTIATE_TEST_SUITE_P(Cases, BoardAddress,
                         ::testing::Values(AddressCase{"http://127.0.0.1:8750", "http://127.0.0.1:8750"},
                                           AddressCase{"  HTTPS://board.example/zam/  ", "https://board.example/zam"},
                                           AddressCase{"https://board.example/", "https://board.example"},
                                           AddressCase{"ftp://board.example", nullptr},
                                           AddressCase{"file:///tmp/board", nullptr},
                                           AddressCase{"board.example:8750", nullptr},
                                           AddressCase{"http://me:secret@board.example", nullptr},
                                           AddressCase{"http://me@board.example", nullptr},
                                           AddressCase{"http://board.example/#top", nullptr},
                                           AddressCase{"http://board.example/?x=1", nullptr},
                                           AddressCase{"http://", nullptr},
                                           AddressCase{"", nullptr}));

TEST(BoardKey, IsTheSameForTheSameBoardWrittenTwoWays)
{
    const auto first = boardAddressFrom(QStringLiteral("http://Board.Example:8750/"));
    const auto second = boardAddressFrom(QStringLiteral("http://board.example:8750"));
    ASSERT_TRUE(std::holds_alternative<QUrl>(first) && std::holds_alternative<QUrl>(second));
    EXPECT_EQ(boardKey(std::get<QUrl>(first)), boardKey(std::get<QUrl>(second)));
    const auto other = boardAddressFrom(QStringLiteral("http://board.example:8751"));
    EXPECT_NE(boardKey(std::get<QUrl>(first)), boardKey(std::get<QUrl>(other)));
}

} // namespace
} // namespace zam::online
