// Text on generated pictures: signs, boards and race numbers.
#pragma once

#include "bake/driver/Job.h"
#include "bake/tools/Canvas.h"

#include <memory>

namespace Orvo::Bake {

class Lettering {
public:
    static constexpr const char* Upright = "/usr/share/fonts/truetype/roboto/unhinted/RobotoTTF/Roboto-Black.ttf";
    static constexpr const char* Slanted = "/usr/share/fonts/truetype/roboto/unhinted/RobotoTTF/Roboto-BlackItalic.ttf";

    /// Reads the font as an input of the job.
    explicit Lettering(Job& job, const std::string& font = Slanted);
    ~Lettering();

    /// One line of UTF-8, centred in the box. Capitals are as high as the box, or less if the line is too long for it.
    void Draw(Canvas& canvas, std::string_view text, Rect box, Color color) const;

private:
    struct Face;

    std::unique_ptr<Face> m_face;
};

} // namespace Orvo::Bake
