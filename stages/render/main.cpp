// SPDX-License-Identifier: GPL-3.0-or-later
// zam-stagerender COURSE BMP: draws one course description as a stage picture.

#include "logic/stagecheck.h"
#include "stages/course/bmpfile.h"
#include "stages/course/courseparser.h"
#include "stages/course/courserender.h"

#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <span>
#include <string>
#include <system_error>

namespace {

bool readText(const std::filesystem::path &path, std::string &text)
{
    std::ifstream in(path, std::ios::binary);
    text.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return !in.bad() && in.is_open();
}

// Written beside the target and renamed over it, so a failed run never leaves half a picture.
bool writeBytes(const std::filesystem::path &path, std::span<const std::uint8_t> bytes)
{
    std::filesystem::path partial = path;
    partial += ".part";
    {
        std::ofstream out(partial, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char *>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        if (!out.flush())
            return false;
    }
    std::error_code ec;
    std::filesystem::rename(partial, path, ec);
    return !ec;
}

} // namespace

int main(int argc, char **argv)
{
    const std::span<char *> args(argv, static_cast<std::size_t>(argc));
    if (args.size() != 3) {
        std::cerr << "usage: zam-stagerender COURSE BMP\n";
        return 2;
    }
    const std::filesystem::path coursePath = args[1];
    const std::filesystem::path bmpPath = args[2];

    std::string text;
    if (!readText(coursePath, text)) {
        std::cerr << coursePath.string() << ": cannot read\n";
        return 1;
    }
    const zam::CourseParse parsed = zam::parseCourse(text);
    if (!parsed.ok()) {
        std::cerr << coursePath.string() << ": " << parsed.message() << '\n';
        return 1;
    }
    // A course can be drawn into a picture the game would refuse: one that folds back over its
    // own start, say. Such a picture is never written.
    const zam::StagePicture picture = zam::renderCourse(parsed.course);
    const zam::StageCheck check = zam::checkStage(picture);
    if (!check.findings.empty()) {
        std::cerr << coursePath.string() << ": " << check.message().toStdString() << '\n'
                  << check.details().toStdString() << '\n';
    }
    if (!check.playable())
        return 1;
    if (!writeBytes(bmpPath, zam::encodeBmp(picture))) {
        std::cerr << bmpPath.string() << ": cannot write\n";
        return 1;
    }
    return 0;
}
