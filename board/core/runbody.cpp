// SPDX-License-Identifier: GPL-3.0-or-later
#include "board/core/runbody.h"

#include "board/core/token.h"
#include "logic/history/pathtext.h"

#include <QJsonDocument>
#include <QJsonParseError>
#include <QJsonValue>

#include <cmath>

namespace zam::board {
namespace {

// Every refusal in this file names the JSON key it concerns, or "body" for the body as a whole,
// with the player's reason beside it.
FieldRefusal refused(const char *field, const QString &reason)
{
    return {QString::fromLatin1(field), reason};
}

// Digits, spaces, semicolons and minus signs only: anything else is refused before parsing.
bool pathCharacters(const QString &text)
{
    // Checked one UTF-16 unit at a time, so any letter or non-ASCII character fails. An empty text
    // passes here; readRunBody refuses an empty path on its own.
    for (const QChar c : text)
        if (!((c >= u'0' && c <= u'9') || c == u' ' || c == u';' || c == u'-'))
            return false;
    return true;
}

} // namespace

// Only lower-case hex passes, as RunBody's pack field expects. For example, "0123456789abcdef"
// passes, while a 15-digit text or one with capital letters is refused.
bool isPackId(const QString &text)
{
    if (text == QLatin1String("builtin"))
        return true;
    if (text.size() != 16)
        return false;
    for (const QChar c : text)
        if (!((c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'f')))
            return false;
    return true;
}

// Any mode other than Reverse gives "normal". modeFrom reads the same two words back, so a mode
// survives the trip through text.
QString modeWord(Mode mode)
{
    return mode == Mode::Reverse ? QStringLiteral("reverse") : QStringLiteral("normal");
}

// The match is exact and case-sensitive: "Normal", "REVERSE" or an empty string gives nothing.
std::optional<Mode> modeFrom(const QString &word)
{
    if (word == QLatin1String("normal"))
        return Mode::Normal;
    if (word == QLatin1String("reverse"))
        return Mode::Reverse;
    return std::nullopt;
}

// JSON numbers arrive as doubles, so a string, null, bool or missing value is refused before any
// range check.
std::optional<qint64> wholeNumber(const QJsonValue &value, qint64 least, qint64 most)
{
    if (!value.isDouble())
        return std::nullopt;
    const double number = value.toDouble();
    // Refuses NaN, infinity, fractions and anything outside the bounds. For example, with least 1
    // and most 3, the value 3.0 gives 3, and 2.5, 0 and 4 give nothing.
    if (!std::isfinite(number) || number != std::floor(number) || number < static_cast<double>(least)
        || number > static_cast<double>(most))
        return std::nullopt;
    return static_cast<qint64>(number);
}

std::variant<QJsonObject, FieldRefusal> readJsonObject(const QByteArray &body, qsizetype cap)
{
    // A body of exactly cap bytes still goes on to the parser; one byte more is refused without
    // being parsed.
    if (body.size() > cap)
        return refused("body", QStringLiteral("送られたデータが大きすぎます"));
    QJsonParseError error{};
    const QJsonDocument document = QJsonDocument::fromJson(body, &error);
    // A parse error and a valid document whose top level is an array or a scalar get the same
    // refusal.
    if (error.error != QJsonParseError::NoError || !document.isObject())
        return refused("body", QStringLiteral("JSONのオブジェクトではありません"));
    return document.object();
}

std::variant<RunBody, FieldRefusal> readRunBody(const QByteArray &body)
{
    auto object = readJsonObject(body, runBodyCap);
    if (auto *refusal = std::get_if<FieldRefusal>(&object))
        return *refusal;
    const QJsonObject &json = std::get<QJsonObject>(object);

    RunBody run;
    // A missing or non-string id reaches uuidFrom as an empty string. What is kept is the value
    // uuidFrom gives back, not the text as sent.
    const auto id = uuidFrom(json.value(QLatin1String("id")).toString());
    if (!id)
        return refused("id", QStringLiteral("idはUUIDで送ってください"));
    run.id = *id;

    run.pack = json.value(QLatin1String("pack")).toString();
    if (!isPackId(run.pack))
        return refused("pack", QStringLiteral("packは builtin か16桁の16進数です"));

    // The refusal message shows the same upper bound the check uses, so the two cannot disagree.
    const auto stage = wholeNumber(json.value(QLatin1String("stage")), 1, slotsPerMode);
    if (!stage)
        return refused("stage", QStringLiteral("stageは1から%1の整数です").arg(slotsPerMode));
    run.stage = static_cast<int>(*stage);

    const auto mode = modeFrom(json.value(QLatin1String("mode")).toString());
    if (!mode)
        return refused("mode", QStringLiteral("modeは normal か reverse です"));
    run.mode = *mode;

    // The lap is held between 1 and RunPath::longestKept, and the message gives that number.
    const auto lap = wholeNumber(json.value(QLatin1String("lap")), 1, RunPath::longestKept);
    if (!lap)
        return refused("lap", QStringLiteral("lapは1から%1の整数です").arg(RunPath::longestKept));
    run.lap = static_cast<LapTime>(*lap);

    const QJsonValue path = json.value(QLatin1String("path"));
    if (!path.isString())
        return refused("path", QStringLiteral("pathは文字列です"));
    run.pathText = path.toString();
    // These cheap checks run before the parser does. The text's length in characters is held to
    // runBodyCap as well, so parsePathText only ever sees digits, spaces, semicolons and minus
    // signs.
    if (run.pathText.isEmpty() || run.pathText.size() > runBodyCap || !pathCharacters(run.pathText))
        return refused("path", QStringLiteral("pathは「tick x y;…」の形です"));
    auto points = parsePathText(run.pathText);
    // A text that parses but yields no points is refused in the same way as one that fails to
    // parse.
    if (!points || points->empty())
        return refused("path", QStringLiteral("pathは「tick x y;…」の形です"));
    run.path = std::move(*points);
    return run;
}

} // namespace zam::board
