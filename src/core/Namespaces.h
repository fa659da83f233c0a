// The game's namespaces, and what each can see without qualification.
#pragma once

namespace Platform {}

namespace Orvo {
using namespace Platform;

/// Identifiers, singletons and small helpers.
namespace Utils {}

/// The racing framework, for cars and bikes alike.
namespace Velmora {
using namespace Utils;
}

/// The motorbike game.
namespace VKZ {
using namespace Velmora;
}

} // namespace Orvo

/// The bike's physics.
namespace Brightwhirl::Ibisco {
using namespace Platform;
using namespace Orvo::Velmora;
} // namespace Brightwhirl::Ibisco

/// The bike's controls.
namespace Brightwhirl::Handlebar {
using namespace Ibisco;
}

/// The wheel collider.
namespace Korrin::Rollvane {
using namespace Platform;
using namespace Orvo::Velmora;
} // namespace Korrin::Rollvane
