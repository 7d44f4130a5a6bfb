// SPDX-License-Identifier: GPL-3.0-or-later
#include "stages/course/courseparser.h"

#include "stages/course/coursecheck.h"

#include <QCoreApplication>

#include <charconv>
#include <optional>
#include <sstream>
#include <vector>

namespace zam {
namespace {

// A reading fault: its line, 0 for the course as a whole, and the sentence to show.
struct Fault {
    int line;
    std::string message;
};

// A sentence in the game's language; %1 in it is filled with `word`.
std::string said(const char *sentence)
{
    return QCoreApplication::translate("zam::CourseParser", sentence).toStdString();
}

// The word is filled in after translation, so a translation can place %1 wherever its language
// needs it.
std::string said(const char *sentence, const std::string &word)
{
    return QCoreApplication::translate("zam::CourseParser", sentence).arg(QString::fromStdString(word)).toStdString();
}

std::vector<std::string> wordsOf(std::string_view line)
{
    // Everything from '#' on is ignored, even a '#' inside a word.
    if (const auto hash = line.find('#'); hash != std::string_view::npos)
        line = line.substr(0, hash);
    std::vector<std::string> words;
    // Words are split on any whitespace; an empty or comment-only line gives no words.
    std::istringstream in{std::string(line)};
    for (std::string w; in >> w;)
        words.push_back(w);
    return words;
}

// Whether bytes[at…] starts with a whole UTF-8 sequence of a character, and how long it is.
std::size_t utf8SequenceAt(std::string_view bytes, std::size_t at)
{
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(bytes[i]); };
    const unsigned char lead = byte(at);
    std::size_t length = 0;
    char32_t least = 0;
    // Lead bytes C0, C1, F5 and above, and continuation bytes, are refused outright: none of them
    // can start a valid sequence.
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
        least = 0x80;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        least = 0x800;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        least = 0x10000;
    } else {
        return 0;
    }
    // A sequence cut off by the end of the word counts as no character.
    if (at + length > bytes.size())
        return 0;
    // The lead keeps its low 7 - length bits: 0x3F >> 1 = 0x1F for two bytes, 0x0F for three, 0x07
    // for four.
    char32_t code = lead & (0x3F >> (length - 1));
    for (std::size_t i = 1; i < length; ++i) {
        if ((byte(at + i) & 0xC0) != 0x80)
            return 0;
        code = (code << 6) | (byte(at + i) & 0x3F);
    }
    const bool surrogate = code >= 0xD800 && code <= 0xDFFF;
    // Overlong forms (E0 80 80 decodes to 0, below 0x800), surrogates and anything past U+10FFFF
    // give 0, so only well-formed UTF-8 is shown as text.
    return code >= least && code <= 0x10FFFF && !surrogate ? length : 0;
}

// A word of the description as a message quotes it: bytes that are no character, and control
// characters, as their hex codes ("\xFF"), so the player sees what is really in the file.
std::string quoted(std::string_view word)
{
    static constexpr char hex[] = "0123456789ABCDEF";
    std::string shown;
    for (std::size_t at = 0; at < word.size();) {
        const auto byte = static_cast<unsigned char>(word[at]);
        // Printable ASCII is shown as it is; DEL and bytes below 0x20 fall through to hex, so a
        // tab shows as \x09.
        if (byte >= 0x20 && byte < 0x7F) {
            shown += word[at++];
        } else if (const std::size_t length = byte >= 0x80 ? utf8SequenceAt(word, at) : 0; length > 0) {
            shown += word.substr(at, length);
            at += length;
        } else {
            shown += "\\x";
            shown += hex[byte >> 4];
            shown += hex[byte & 0xF];
            ++at;
        }
    }
    // The quote marks come from a translatable sentence, so another language may quote a word in
    // its own way.
    return said(QT_TRANSLATE_NOOP("zam::CourseParser", "「%1」"), shown);
}

std::optional<int> numberOf(const std::string &word)
{
    int value = 0;
    const char *end = word.data() + word.size();
    // from_chars takes a leading minus but no plus and no spaces; "12px" stops at 'p' and is
    // refused by the end check, and a value past int's range gives an error code.
    const auto [ptr, ec] = std::from_chars(word.data(), end, value);
    if (ec != std::errc{} || ptr != end)
        return std::nullopt;
    return value;
}

// Turns the lines into a Course; the first fault stops it.
class Reader {
public:
    std::optional<Fault> read(std::string_view text)
    {
        int lineNumber = 0;
        std::size_t pos = 0;
        // Using <= reads a last line that has no newline, and makes an empty text one empty line;
        // a trailing newline adds one empty line, which readLine ignores.
        while (pos <= text.size()) {
            // When no newline is left, find gives npos, and min clamps it to the end of the text.
            const std::size_t eol = std::min(text.find('\n', pos), text.size());
            ++lineNumber;
            if (auto fault = readLine(wordsOf(text.substr(pos, eol - pos)), lineNumber))
                return fault;
            pos = eol + 1;
        }
        return finish();
    }

    // Public so that parseCourse can move the course out once read succeeds.
    Course course;

private:
    enum class Block { None, Road, Branch };

    std::optional<Fault> readLine(const std::vector<std::string> &w, int line)
    {
        if (w.empty())
            return std::nullopt;
        const std::string &key = w[0];
        if (key == "road" || key == "branch")
            return beginBlock(w, line);
        if (key == "from" || key == "to")
            return readPoint(w, line);
        if (key == "start" || key == "goal")
            return readEnd(w, line);
        return Fault{line, said(QT_TRANSLATE_NOOP("zam::CourseParser", "%1という言葉はコースにありません。"), quoted(key))};
    }

    std::optional<Fault> beginBlock(const std::vector<std::string> &w, int line)
    {
        if (w.size() != 1)
            return Fault{line, said(QT_TRANSLATE_NOOP("zam::CourseParser", "%1の行には、ほかに何も書けません。"), quoted(w[0]))};
        // The block being left must have at least one piece before another starts.
        if (auto fault = closeBlock(line))
            return fault;
        if (w[0] == "road") {
            if (roadSeen_)
                return Fault{line, said(QT_TRANSLATE_NOOP("zam::CourseParser", "「road」は一つのコースに一つだけです。"))};
            roadSeen_ = true;
            block_ = Block::Road;
        } else {
            // Each "branch" starts a new dead end; any number may follow the road.
            course.branches.emplace_back();
            block_ = Block::Branch;
        }
        // A new block needs its own "from"; width_ carries over from the last block, but the point
        // does not.
        haveFrom_ = false;
        return std::nullopt;
    }

    // Called only once a "road" or "branch" line has set block_.
    CourseLine &currentLine() { return block_ == Block::Road ? course.road : course.branches.back(); }

    std::optional<Fault> readPoint(const std::vector<std::string> &w, int line)
    {
        const bool isFrom = w[0] == "from";
        if (block_ == Block::None)
            return Fault{line, said(QT_TRANSLATE_NOOP("zam::CourseParser", "%1は「road」か「branch」の後に書きます。"), quoted(w[0]))};
        // A block takes one "from" and then only "to" lines: a second "from" is refused, and so is
        // a "to" before any "from".
        if (isFrom == haveFrom_)
            return Fault{line, isFrom ? said(QT_TRANSLATE_NOOP("zam::CourseParser", "「from」は一本の道に一つだけです。枝道は「branch」から始めます。"))
                                      : said(QT_TRANSLATE_NOOP("zam::CourseParser", "「to」の前に「from」が要ります。"))};
        // Read no further than a course can hold: past the cap the editor would be held up.
        if (++points_ > coursePointCap)
            return Fault{line, said(QT_TRANSLATE_NOOP("zam::CourseParser", "点が多すぎます。コースの点は%1個までです。"), std::to_string(coursePointCap))};
        if (w.size() < 3)
            return Fault{line, said(QT_TRANSLATE_NOOP("zam::CourseParser", "%1には x と y が要ります。"), quoted(w[0]))};
        const auto x = numberOf(w[1]);
        const auto y = numberOf(w[2]);
        if (!x || !y)
            return Fault{line, said(QT_TRANSLATE_NOOP("zam::CourseParser", "x と y は整数で書きます。"))};
        const CoursePoint point{*x, *y};

        int rest = 0;
        bool widthGiven = false;
        // Options follow x and y as name-value pairs in any order; a repeated name takes its last
        // value.
        for (std::size_t i = 3; i < w.size(); i += 2) {
            if (i + 1 >= w.size())
                return Fault{line, said(QT_TRANSLATE_NOOP("zam::CourseParser", "%1の後に数が要ります。"), quoted(w[i]))};
            const auto value = numberOf(w[i + 1]);
            if (!value || *value <= 0)
                return Fault{line, said(QT_TRANSLATE_NOOP("zam::CourseParser", "%1には0より大きい整数が要ります。"), quoted(w[i]))};
            if (w[i] == "width") {
                // width_ stays for the following lines: "from 10 10 width 20", "to 50 10", "to 50
                // 80 width 8" makes one piece 20 wide and one 8 wide.
                width_ = *value;
                widthGiven = true;
            } else if (w[i] == "rest") {
                if (isFrom)
                    return Fault{line, said(QT_TRANSLATE_NOOP("zam::CourseParser", "休憩所（rest）は区間に付けます。「to」の行に書いてください。"))};
                if (block_ == Block::Branch)
                    return Fault{line, said(QT_TRANSLATE_NOOP("zam::CourseParser", "休憩所（rest）は道にだけ付けられます。枝道には付けられません。"))};
                // The rest band belongs to this piece alone; rest starts at 0 on each line.
                rest = *value;
            } else {
                return Fault{line, said(QT_TRANSLATE_NOOP("zam::CourseParser", "%1という言葉はコースにありません。"), quoted(w[i]))};
            }
        }

        if (isFrom) {
            // Every block opens with a "from" that names a width, so width_ is positive whenever a
            // piece is made.
            if (!widthGiven)
                return Fault{line, said(QT_TRANSLATE_NOOP("zam::CourseParser", "「from」には道幅（width）が要ります。"))};
            haveFrom_ = true;
            at_ = point;
            return std::nullopt;
        }
        // Only a repeat of the point just before is refused; a line may come back to an earlier
        // point.
        if (point == at_)
            return Fault{line, said(QT_TRANSLATE_NOOP("zam::CourseParser", "「to」が一つ前と同じ点です。"))};
        // The piece runs from the last point read to this one, which then starts the next piece.
        currentLine().push_back(CourseSegment{at_, point, width_, rest, line});
        at_ = point;
        return std::nullopt;
    }

    std::optional<Fault> readEnd(const std::vector<std::string> &w, int line)
    {
        // "start" and "goal" may be written anywhere, even before "road"; 0 means not yet given,
        // as only positive values are stored.
        int &length = w[0] == "start" ? course.startLength : course.goalLength;
        if (length != 0)
            return Fault{line, said(QT_TRANSLATE_NOOP("zam::CourseParser", "%1が二度書かれています。"), quoted(w[0]))};
        // Exactly one word must follow the key.
        const auto value = w.size() == 2 ? numberOf(w[1]) : std::nullopt;
        if (!value || *value <= 0)
            return Fault{line, said(QT_TRANSLATE_NOOP("zam::CourseParser", "%1には0より大きい長さを一つ書きます。"), quoted(w[0]))};
        length = *value;
        return std::nullopt;
    }

    std::optional<Fault> closeBlock(int line)
    {
        if (block_ != Block::None && currentLine().empty())
            return Fault{line, said(QT_TRANSLATE_NOOP("zam::CourseParser", "その前の道に「to」がありません。"))};
        return std::nullopt;
    }

    std::optional<Fault> finish()
    {
        if (auto fault = closeBlock(0))
            return fault;
        if (!roadSeen_)
            return Fault{0, said(QT_TRANSLATE_NOOP("zam::CourseParser", "「road」がありません。"))};
        if (course.startLength == 0)
            return Fault{0, said(QT_TRANSLATE_NOOP("zam::CourseParser", "「start」がありません。"))};
        if (course.goalLength == 0)
            return Fault{0, said(QT_TRANSLATE_NOOP("zam::CourseParser", "「goal」がありません。"))};
        return std::nullopt;
    }

    Block block_ = Block::None;
    int points_ = 0; // of every line so far
    bool roadSeen_ = false;
    bool haveFrom_ = false;
    CoursePoint at_;
    int width_ = 0;
};

} // namespace

std::string CourseParse::message() const
{
    if (errorLine <= 0)
        return error;
    return QCoreApplication::translate("zam::CourseParser", "%1行目：%2")
        .arg(QString::number(errorLine), QString::fromStdString(error))
        .toStdString();
}

CourseParse parseCourse(std::string_view text)
{
    Reader reader;
    CourseParse result;
    // The reader's first fault ends it; the course is not moved out, so result.course stays empty.
    if (auto fault = reader.read(text)) {
        result.error = fault->message;
        result.errorLine = fault->line;
        return result;
    }
    // Only a fully read course is checked, so checkCourse may count on a road with pieces and
    // positive start and goal.
    result.course = std::move(reader.course);
    // A failed check still leaves the read course in the result, alongside the error.
    if (auto problem = checkCourse(result.course)) {
        result.error = problem->message;
        result.errorLine = problem->line;
    }
    return result;
}

} // namespace zam
