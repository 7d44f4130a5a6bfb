// SPDX-License-Identifier: GPL-3.0-or-later
#include "online/boardanswers.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonValue>

#include <cmath>
#include <limits>

namespace zam::online {
namespace {

// A missing key and a value of another type both give nullopt; an empty string is a value and
// comes back as one.
std::optional<QString> text(const QJsonObject &object, const char *key)
{
    const QJsonValue value = object.value(QLatin1String(key));
    if (!value.isString())
        return std::nullopt;
    return value.toString();
}

// A whole number that fits an int; JSON numbers are doubles.
std::optional<int> whole(const QJsonObject &object, const char *key)
{
    const QJsonValue value = object.value(QLatin1String(key));
    if (!value.isDouble())
        return std::nullopt;
    const double number = value.toDouble();
    // Refuses 2.5 and numbers outside int's range, such as 3e9, before the cast, where converting
    // such a double to int would be undefined.
    if (number != std::floor(number) || number < std::numeric_limits<int>::min()
        || number > std::numeric_limits<int>::max())
        return std::nullopt;
    return static_cast<int>(number);
}

std::optional<Mode> mode(const QJsonObject &object)
{
    const auto word = text(object, "mode");
    // An absent mode is nullopt, which compares unequal to both words, so absence, another word or
    // another case all give no mode.
    if (word == QStringLiteral("normal"))
        return Mode::Normal;
    if (word == QStringLiteral("reverse"))
        return Mode::Reverse;
    return std::nullopt;
}

std::optional<QDateTime> moment(const QJsonObject &object)
{
    const auto word = text(object, "at");
    if (!word)
        return std::nullopt;
    // Text in another form yields an invalid QDateTime, which is treated like a missing field;
    // ISODateWithMs also reads milliseconds when the text has them.
    QDateTime at = QDateTime::fromString(*word, Qt::ISODateWithMs);
    if (!at.isValid())
        return std::nullopt;
    return at;
}

std::optional<QJsonArray> array(const QJsonObject &object, const char *key)
{
    const QJsonValue value = object.value(QLatin1String(key));
    if (!value.isArray())
        return std::nullopt;
    return value.toArray();
}

} // namespace

QString modeWord(Mode mode)
{
    // Any mode but Reverse is written as normal; mode() reads the two words back.
    return mode == Mode::Reverse ? QStringLiteral("reverse") : QStringLiteral("normal");
}

QByteArray RunToSend::body() const
{
    // pack, stage, mode, lap and path carry the same names that boardRunFrom reads; mode goes as
    // its word, not as a number.
    return QJsonDocument(QJsonObject{{QStringLiteral("id"), id},
                                     {QStringLiteral("pack"), pack},
                                     {QStringLiteral("stage"), stage},
                                     {QStringLiteral("mode"), modeWord(mode)},
                                     {QStringLiteral("lap"), lap},
                                     {QStringLiteral("path"), path}})
        .toJson(QJsonDocument::Compact);
}

std::optional<NewPlayer> newPlayerFrom(const QJsonObject &answer)
{
    const auto player = text(answer, "player");
    const auto token = text(answer, "token");
    // An empty player name passes; an empty token does not.
    if (!player || !token || token->isEmpty())
        return std::nullopt;
    return NewPlayer{*player, *token};
}

std::optional<RunTaken> runTakenFrom(const QJsonObject &answer)
{
    const auto run = text(answer, "run");
    const auto rank = whole(answer, "rank");
    const auto lap = whole(answer, "lap");
    // One absent or ill-typed field fails the whole answer; nothing is filled with a default.
    if (!run || !rank || !lap)
        return std::nullopt;
    return RunTaken{*run, *rank, *lap};
}

std::optional<std::vector<TopEntry>> topFrom(const QJsonObject &answer)
{
    // The list keeps the order the board sent; ranks are read from each entry, not worked out from
    // position.
    const auto entries = array(answer, "entries");
    if (!entries)
        return std::nullopt;
    std::vector<TopEntry> top;
    // An empty array gives an empty list, not nullopt. An element that is no object becomes an
    // empty object here, whose fields are all missing, so it fails the whole list.
    for (const QJsonValue &value : *entries) {
        const QJsonObject entry = value.toObject();
        const auto rank = whole(entry, "rank");
        const auto name = text(entry, "name");
        const auto lap = whole(entry, "lap");
        const auto run = text(entry, "run");
        const auto at = moment(entry);
        if (!rank || !name || !lap || !run || !at)
            return std::nullopt;
        top.push_back({*rank, *name, *lap, *run, *at});
    }
    return top;
}

std::optional<BoardRun> boardRunFrom(const QJsonObject &answer)
{
    const auto run = text(answer, "run");
    const auto pack = text(answer, "pack");
    const auto stage = whole(answer, "stage");
    const auto runMode = mode(answer);
    const auto lap = whole(answer, "lap");
    const auto name = text(answer, "name");
    const auto at = moment(answer);
    const auto path = text(answer, "path");
    // All eight fields are required.
    if (!run || !pack || !stage || !runMode || !lap || !name || !at || !path)
        return std::nullopt;
    return BoardRun{*run, *pack, *stage, *runMode, *lap, *name, *at, *path};
}

std::optional<std::vector<PackEntry>> packsFrom(const QJsonObject &answer)
{
    const auto packs = array(answer, "packs");
    if (!packs)
        return std::nullopt;
    std::vector<PackEntry> entries;
    for (const QJsonValue &value : *packs) {
        const QJsonObject object = value.toObject();
        const auto pack = text(object, "pack");
        const auto title = text(object, "title");
        const auto author = text(object, "author");
        const auto stages = whole(object, "stages");
        const auto times = array(object, "times");
        if (!pack || !title || !author || !stages || !times)
            return std::nullopt;
        // times starts empty and fills from the nested array, checked alike: one bad time fails
        // every pack in the answer.
        PackEntry entry{*pack, *title, *author, *stages, {}};
        for (const QJsonValue &timeValue : *times) {
            const QJsonObject time = timeValue.toObject();
            const auto stage = whole(time, "stage");
            const auto timeMode = mode(time);
            const auto lap = whole(time, "lap");
            // Must be a JSON boolean; 0, 1 or a "true" string is refused, not converted.
            const QJsonValue proven = time.value(QLatin1String("proven"));
            if (!stage || !timeMode || !lap || !proven.isBool())
                return std::nullopt;
            entry.times.push_back({*stage, *timeMode, *lap, proven.toBool()});
        }
        entries.push_back(std::move(entry));
    }
    return entries;
}

} // namespace zam::online
