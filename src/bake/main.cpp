/*
 * Reads the command line, then runs the Generate stage and, unless told otherwise, the Pack stage.
 * The exit code is 0 on success, 1 when a job fails or an exception escapes, and 2 when the
 * command line is not understood.
 */
#include "bake/driver/Bakery.h"

#include <iostream>

using namespace Orvo::Bake;

namespace {

bool Succeeds(Stage stage, const BakeFolders& folders) {
    const BakeResult result = RunStage(stage, Generator::All(), folders, std::cout);
    for (const std::string& error : result.Errors)
        std::cerr << "error: " << error << '\n';
    return result.Errors.empty();
}

} // namespace

int main(int argc, char** argv) try {
    // The min keeps the start within argv when fewer than two folders are given.
    const std::vector<std::string_view> words(argv + std::min(argc, 3), argv + argc);
    BakeFolders folders;
    bool skipPacking = false, understood = argc >= 3;
    for (size_t i = 0; i < words.size(); ++i) {
        // A "--with" that comes last, or names no folder, falls through to the usage text.
        if (words[i] == "--no-pack")
            skipPacking = true;
        else if (words[i] == "--with" && i + 1 < words.size() && std::filesystem::is_directory(words[i + 1]))
            folders.Extra.emplace_back(words[++i]);
        else
            understood = false;
    }
    // The order matters: argv[1] is looked at only once argc is known to be large enough.
    if (!understood || !std::filesystem::is_directory(std::filesystem::path(argv[1]) / "data")) {
        std::cerr << "usage: vkz-bake PROJECT_FOLDER BUILD_FOLDER [--no-pack] [--with FOLDER]...\n"
                     "Makes BUILD_FOLDER/generated from PROJECT_FOLDER/data, then packs both into "
                     "BUILD_FOLDER/content. Each FOLDER is seen as part of data/, behind it.\n";
        return 2;
    }
    folders.Project = argv[1];
    folders.Build = argv[2];
    return Succeeds(Stage::Generate, folders) && (skipPacking || Succeeds(Stage::Pack, folders)) ? 0 : 1;
} catch (const std::exception& error) {
    std::cerr << "error: " << error.what() << '\n';
    return 1;
}
