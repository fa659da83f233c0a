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
    const bool skipPacking = argc == 4 && argv[3] == std::string_view("--no-pack");
    if ((argc != 3 && !skipPacking) || !std::filesystem::is_directory(std::filesystem::path(argv[1]) / "data")) {
        std::cerr << "usage: vkz-bake PROJECT_FOLDER BUILD_FOLDER [--no-pack]\n"
                     "Makes BUILD_FOLDER/generated from PROJECT_FOLDER/data, then packs both into "
                     "BUILD_FOLDER/content.\n";
        return 2;
    }
    const BakeFolders folders{argv[1], argv[2]};
    return Succeeds(Stage::Generate, folders) && (skipPacking || Succeeds(Stage::Pack, folders)) ? 0 : 1;
} catch (const std::exception& error) {
    std::cerr << "error: " << error.what() << '\n';
    return 1;
}
