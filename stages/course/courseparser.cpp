// SPDX-License-Identifier: GPL-3.0-or-later
#include "stages/course/courseparser.h"

#include "stages/course/coursecheck.h"

#include <charconv>
#include <optional>
#include <sstream>
#include <vector>

namespace zam {
namespace {

struct Fault {
    int line;
    std::string message;
};

std::vector<std::string> wordsOf(std::string_view line)
{
    if (const auto hash = line.find('#'); hash != std::string_view::npos)
        line = line.substr(0, hash);
    std::vector<std::string> words;
    std::istringstream in{std::string(line)};
    for (std::string w; in >> w;)
        words.push_back(w);
    return words;
}

std::optional<int> numberOf(const std::string &word)
{
    int value = 0;
    const char *end = word.data() + word.size();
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
        while (pos <= text.size()) {
            const std::size_t eol = std::min(text.find('\n', pos), text.size());
            ++lineNumber;
            if (auto fault = readLine(wordsOf(text.substr(pos, eol - pos)), lineNumber))
                return fault;
            pos = eol + 1;
        }
        return finish();
    }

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
        return Fault{line, "unknown word '" + key + "'"};
    }

    std::optional<Fault> beginBlock(const std::vector<std::string> &w, int line)
    {
        if (w.size() != 1)
            return Fault{line, "'" + w[0] + "' stands alone on its line"};
        if (auto fault = closeBlock(line))
            return fault;
        if (w[0] == "road") {
            if (roadSeen_)
                return Fault{line, "a course has one road"};
            roadSeen_ = true;
            block_ = Block::Road;
        } else {
            course.branches.emplace_back();
            block_ = Block::Branch;
        }
        haveFrom_ = false;
        return std::nullopt;
    }

    CourseLine &currentLine() { return block_ == Block::Road ? course.road : course.branches.back(); }

    std::optional<Fault> readPoint(const std::vector<std::string> &w, int line)
    {
        const bool isFrom = w[0] == "from";
        if (block_ == Block::None)
            return Fault{line, "'" + w[0] + "' belongs under 'road' or 'branch'"};
        if (isFrom == haveFrom_)
            return Fault{line, isFrom ? "a line has one 'from'; begin a new 'branch'"
                                      : "'to' needs a 'from' before it"};
        if (w.size() < 3)
            return Fault{line, "'" + w[0] + "' needs x and y"};
        const auto x = numberOf(w[1]);
        const auto y = numberOf(w[2]);
        if (!x || !y)
            return Fault{line, "x and y are whole numbers"};
        const CoursePoint point{*x, *y};

        int rest = 0;
        bool widthGiven = false;
        for (std::size_t i = 3; i < w.size(); i += 2) {
            if (i + 1 >= w.size())
                return Fault{line, "'" + w[i] + "' needs a number"};
            const auto value = numberOf(w[i + 1]);
            if (!value || *value <= 0)
                return Fault{line, "'" + w[i] + "' needs a number above 0"};
            if (w[i] == "width") {
                width_ = *value;
                widthGiven = true;
            } else if (w[i] == "rest") {
                if (isFrom)
                    return Fault{line, "a rest band sits on a piece: put it on a 'to'"};
                if (block_ == Block::Branch)
                    return Fault{line, "a rest band belongs on the road, not on a dead end"};
                rest = *value;
            } else {
                return Fault{line, "unknown word '" + w[i] + "'"};
            }
        }

        if (isFrom) {
            if (!widthGiven)
                return Fault{line, "'from' needs a width"};
            haveFrom_ = true;
            at_ = point;
            return std::nullopt;
        }
        if (point == at_)
            return Fault{line, "'to' goes nowhere: same point as before"};
        currentLine().push_back(CourseSegment{at_, point, width_, rest, line});
        at_ = point;
        return std::nullopt;
    }

    std::optional<Fault> readEnd(const std::vector<std::string> &w, int line)
    {
        int &length = w[0] == "start" ? course.startLength : course.goalLength;
        if (length != 0)
            return Fault{line, "'" + w[0] + "' is given twice"};
        const auto value = w.size() == 2 ? numberOf(w[1]) : std::nullopt;
        if (!value || *value <= 0)
            return Fault{line, "'" + w[0] + "' needs one length above 0"};
        length = *value;
        return std::nullopt;
    }

    std::optional<Fault> closeBlock(int line)
    {
        if (block_ != Block::None && currentLine().empty())
            return Fault{line, "the line before has no 'to'"};
        return std::nullopt;
    }

    std::optional<Fault> finish()
    {
        if (auto fault = closeBlock(0))
            return fault;
        if (!roadSeen_)
            return Fault{0, "no 'road'"};
        if (course.startLength == 0)
            return Fault{0, "no 'start'"};
        if (course.goalLength == 0)
            return Fault{0, "no 'goal'"};
        return std::nullopt;
    }

    Block block_ = Block::None;
    bool roadSeen_ = false;
    bool haveFrom_ = false;
    CoursePoint at_;
    int width_ = 0;
};

} // namespace

CourseParse parseCourse(std::string_view text)
{
    Reader reader;
    CourseParse result;
    if (auto fault = reader.read(text)) {
        result.error = fault->message;
        result.errorLine = fault->line;
        return result;
    }
    result.course = std::move(reader.course);
    if (auto problem = checkCourse(result.course)) {
        result.error = problem->message;
        result.errorLine = problem->line;
    }
    return result;
}

} // namespace zam
