// Copies the interface's fonts from Debian's fonts-inter into the content, so that the game reads no system file.
#include "bake/driver/Generator.h"

namespace Orvo::Bake {
namespace {

constexpr std::string_view Folder = "/usr/share/fonts/opentype/inter/";
constexpr std::pair<std::string_view, std::string_view> Faces[] = {
    {"Inter-Medium.otf", "ui/fonts/text.otf"},
    {"Inter-Bold.otf", "ui/fonts/strong.otf"},
    {"Inter-BoldItalic.otf", "ui/fonts/slanted.otf"},
    {"Inter-BlackItalic.otf", "ui/fonts/display.otf"},
};

void CopyFonts(Job& job) {
    for (const auto& [file, address] : Faces)
        job.Write(std::string(address), job.Read(std::string(Folder).append(file)));
}

const Generator Fonts({
    .Name = "fonts",
    .Sources = {"bake/sprites/Fonts.cpp"},
    .Plan = [](JobList& jobs) { jobs.Add("ui/fonts", CopyFonts); },
});

} // namespace
} // namespace Orvo::Bake
