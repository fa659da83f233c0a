// A model as its file describes it: parts that hang on the joints of a rig, and how to simplify and paint them.
// docs/models.md explains the file.
#pragma once

#include "bake/driver/Job.h"
#include "bake/models/Tessellator.h"
#include "platform/math/Color.h"

namespace Orvo::Bake {

struct Finish {
    enum class Kind {
        Plain,  ///< The tint, whoever rides.
        Swatch, ///< One of the rider's colours.
        Livery, ///< Painted by the scheme.
        Glass,
    };

    Kind Of = Kind::Plain;
    Color Tint = Color::White; ///< Alpha is the gloss.
    size_t Swatch = 0;         ///< Into Livery::Colors.
};

struct Joint {
    std::string Path; ///< From the rig's root.
    Vec3 Position;    ///< In the model, at rest.
};

/// One copy of a described part: a mirrored or repeated one makes several.
struct Part {
    std::string Name;
    std::string Joint;
    std::shared_ptr<const Tessellator> Shape;
    Mat4 Placement{1.0f}; ///< Into the model at rest. It may mirror.
    Finish Outside;
    std::optional<Finish> Lining; ///< For an open shell whose inside shows.
    size_t Levels = 2;            ///< How many levels of detail have it, from the finest.
    float Tolerance = 1.0f;       ///< Multiplies the level's.
};

struct Design {
    struct Level {
        float Distance = 0.0f;                     ///< Metres up to which it shows; 0 for no limit.
        float Tolerance = 0.0f;                    ///< Metres.
        std::map<std::string, std::string> Merged; ///< The joint that takes another's parts, to save draws.
    };

    /// Throws DataError.
    Design(Job& job, const std::string& address);

    DataNode File;    ///< Merged with its base.
    DataNode Rig;     ///< The template that holds the joints.
    std::string Kind; ///< "Bike" or "Rider": it names the binder and the material.
    Vec2i TextureSize;
    std::vector<Level> Levels;
    std::map<std::string, Joint> Joints;
    std::vector<std::string> Occluded; ///< The joints whose parts shade one another.
    std::vector<Part> Parts;

private:
    void ReadJoints(const DataNode& object, const Joint& parent);
    void ReadLevels();
    void ReadPart(const DataNode& part, const DataNode& joint);
    Finish ReadFinish(const DataNode& name) const;
    const Joint& FindJoint(const DataNode& name) const;
};

} // namespace Orvo::Bake
