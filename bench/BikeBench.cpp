/*
 * Rides bikes on a flat ground mesh and returns the figures as a map. By default each ride gets a
 * fresh bike, driven through scripted pad axes or keys, and yields acceleration, top speed,
 * braking distance and a count of falls. When a corner template is named, its controller is driven
 * directly instead and only cornering figures come back. Every ride advances the same Runtime in
 * fixed steps, so settings and ground must be in place before the first bike is made.
 */
#include "BikeBench.h"

#include "Figures.h"
#include "core/math/MathUtils.h"
#include "platform/assets/AssetStore.h"
#include "platform/graphics/Mesh.h"
#include "platform/input/Input.h"
#include "platform/math/Random.h"
#include "platform/physics/Collider.h"
#include "platform/scene/RuntimeSettings.h"
#include "platform/scene/Template.h"
#include "vehicle/VKZBike.h"
#include "vehicle/bike/BikeController.h"
#include "vehicle/input/BikeInputTranslator.h"
#include "vehicle/input/HandlebarVehicleInputProvider.h"
#include <fmt/format.h>

namespace Orvo::VKZ {
namespace {

constexpr double FrameSeconds = 0.02;
// The keys that the random rides may leave held, which the next ride has to let go.
constexpr std::array RidingKeys = {Key::Up, Key::Down, Key::Left, Key::Right};

/// The StatValue of each of the bike's parts in every ride: 1 as the template has it, below for worn or untuned parts.
float PartsStat = 1.0f;

/// Wide enough for a minute at top speed in any direction.
void LayAsphalt() {
    constexpr int CellsEachWay = 20;
    constexpr float CellSize = 300.0f;

    MeshData mesh;
    const auto corner = [](int x, int z) { return Vertex{CellSize * Vec3(x, 0, z)}; };
    // Spans 40 by 40 cells, from -6000 to 6000 on both axes. From the middle, a minute at 300 km/h
    // covers 5000 metres and stays on it.
    for (int x = -CellsEachWay; x < CellsEachWay; ++x)
        for (int z = -CellsEachWay; z < CellsEachWay; ++z)
            mesh.AddQuad(corner(x, z), corner(x, z + 1), corner(x + 1, z + 1), corner(x + 1, z));

    const Ref<SceneObject> ground = SceneObject::Create("Asphalt");
    ground->SetLayer(Layers::Find("TrackRaycast"));
    ground->AddComponent<MeshCollider>([&](MeshCollider& collider) {
        collider.Mesh = MakeAsset<Mesh>(std::move(mesh));
        collider.Material = Assets().Load<PhysicMaterial>("physics/materials[Road]");
    });
}

/// A new bike, at rest and with no control held.
class Ride {
public:
    // Bike and control layout hang under one root, so destroying that root removes both.
    Ride() : m_root(SceneObject::Create("Ride")) {
        const Ref<SceneObject> bike = Assets().Load<Template>("bikes/bike_open_ground")->Instantiate(m_root);
        const Ref<SceneObject> layout = Assets().Load<Template>("controls/keyboard")->Instantiate(m_root);
        bike->GetComponentInChildren<HandlebarRawInputModifier>()->BikeInputData =
            layout->GetComponent<Brightwhirl::Handlebar::BikeInputData>();

        m_bike = bike->GetComponent<VKZBike>();
        // Read once per bike, so PartsStat has to be set before the ride is constructed.
        m_bike->BikeController->stats = {.engine = PartsStat,
                                         .suspension = PartsStat,
                                         .tires = PartsStat,
                                         .brakes = PartsStat,
                                         .exaustSystem = PartsStat};
        // The handler captures this, which is why a Ride can't be copied.
        m_bike->VehicleDataProvider->FallEvent.Add(m_bike.Get(), [this] { m_fell = true; });
        // Scripted input outlives a ride: keys still down from the previous one would steer this
        // bike too.
        for (const Key key : RidingKeys)
            Input::Script().Release(key);
        Hold(0.0f, 0.0f, 0.0f);
        // Gives the bike 25 frames with no control held before anything is measured. A fall in
        // them already counts.
        Run(0.5);
    }
    Ride(const Ride&) = delete;
    ~Ride() {
        m_root->Destroy();
        Run(FrameSeconds);
    }

    static void Hold(float throttle, float brake, float steer) {
        Input::Script().Set(PadAxis::RightTrigger, throttle);
        Input::Script().Set(PadAxis::LeftTrigger, brake);
        Input::Script().Set(PadAxis::LeftX, steer);
    }
    static void Run(double seconds) {
        // Rounds to whole frames, as a quotient such as 0.7 / 0.02 may land just under 35 and lose
        // a frame if truncated.
        for (long frames = std::lround(seconds / FrameSeconds); frames > 0; --frames)
            Runtime::Current().RunFrame(FrameSeconds);
    }
    /// The seconds that it took.
    static double RunUntil(auto condition) {
        constexpr double Limit = 60.0;
        double seconds = 0.0;
        // The condition is tested before each frame, so one that already holds gives 0. The result
        // is a multiple of the frame time.
        for (; !condition(); seconds += FrameSeconds) {
            if (seconds > Limit)
                throw std::runtime_error("The bike never reached the speed that it was ridden to");
            Run(FrameSeconds);
        }
        return seconds;
    }
    /// At full throttle. Gives the seconds that it took.
    double Reach(float kmh) {
        // The throttle stays held after the return, until the next Hold.
        Hold(1.0f, 0.0f, 0.0f);
        return RunUntil([&] { return Kmh() >= kmh; });
    }
    // Sets the velocity outright, without riding up to it: 72 km/h becomes 20 m/s along the bike's
    // forward direction.
    void Launch(float kmh) { Body().SetVelocity(Body().Forward() * (kmh / MathUtils::MS_TO_KMH)); }

    float Kmh() const { return m_bike->VehicleDataProvider->GetSpeed() * MathUtils::MS_TO_KMH; }
    Vec3 Position() const { return Body().Position(); }
    bool Fell() const { return m_fell; }

private:
    RigidBody& Body() const { return *m_bike->VehicleDataProvider->GetRigidBody(); }

    Ref<SceneObject> m_root;
    Ref<VKZBike> m_bike;
    // Never reset within a ride, so several falls of one bike count as one.
    bool m_fell = false;
};

float TopSpeed() {
    const Ride ride;
    Ride::Hold(1.0f, 0.0f, 0.0f);
    // The speed is read once, after 2500 frames at full throttle; it is not the peak of the run.
    Ride::Run(50.0);
    return ride.Kmh();
}

float BrakingDistance(float fromKmh) {
    Ride ride;
    ride.Reach(fromKmh);
    // Taken on the first frame at or above the wanted speed, so braking may begin slightly faster
    // than asked.
    const Vec3 start = ride.Position();
    Ride::Hold(0.0f, 1.0f, 0.0f);
    // Stops below 1 km/h rather than at exactly 0, which a simulated body may not reach. The
    // distance is the straight line between the two points, not the path ridden.
    Ride::RunUntil([&] { return ride.Kmh() < 1.0f; });
    return Math::Distance(start, ride.Position());
}

/// Two hundred bouts of throwing the stick from lock to lock: ten speeds, five rhythms, and each use of the levers.
int FallsInFlicks() {
    constexpr int Throws = 6;
    int falls = 0;
    for (const float kmh : {10, 30, 50, 72, 100, 130, 160, 200, 250, 300})
        for (const double seconds : {0.2, 0.4, 0.7, 1.2, 2.0})
            for (const Vec2& levers : {Vec2(0, 0), Vec2(0.4f, 0), Vec2(1, 0), Vec2(0, 1)}) {
                Ride ride;
                ride.Launch(kmh);
                for (int i = 0; i < Throws; ++i) {
                    // Even throws go to -1 and odd ones to 1, three each way, while the levers
                    // stay as they are.
                    Ride::Hold(levers.x, levers.y, i % 2 ? 1.0f : -1.0f);
                    Ride::Run(seconds);
                }
                falls += ride.Fell();
            }
    return falls;
}

int FallsUnderRandomKeys(int minutes) {
    // Shared by all the minutes, so each goes on in the random sequence instead of repeating the
    // one before.
    RandomGenerator random;
    int falls = 0;
    for (int minute = 0; minute < minutes; ++minute) {
        const Ride ride;
        for (const double end = Time::PreciseNow() + 60.0; Time::PreciseNow() < end;) {
            // One draw decides both steering keys, so left and right are never down together.
            // Throttle and brake are drawn apart and may overlap.
            const int steer = random.Range(-1, 2);
            Input::Script().Set(Key::Up, random.Value() < 0.7f);
            Input::Script().Set(Key::Down, random.Value() < 0.2f);
            Input::Script().Set(Key::Left, steer < 0);
            Input::Script().Set(Key::Right, steer > 0);
            Ride::Run(random.Range(0.1f, 1.5f));
        }
        falls += ride.Fell();
    }
    return falls;
}

/// Steady corners at a steer held with the throttle that keeps the speed: the sideways g at each speed.
DataNode Cornering(const std::string& name, float steer, bool ai) {
    DataNode figures = DataNode::Map();
    for (const float kmh : {60, 100, 150, 200, 250, 280}) {
        const Ref<SceneObject> root =
            Assets().Load<Template>(name)->Instantiate(Vec3(0, 0.02f, 0), Math::Euler(0, 0, 0));
        const Ref<Brightwhirl::Ibisco::BikeController> bike =
            root->GetComponentInChildren<Brightwhirl::Ibisco::BikeController>();
        bike->AIBike = ai;
        // Leaves the loop below to set the controls by itself.
        if (const Ref<BikeInputTranslator> translator = root->GetComponentInChildren<BikeInputTranslator>())
            translator->SetEnabled(false);
        for (int i = 0; i < 25; ++i)
            Runtime::Current().RunFrame(FrameSeconds);
        bike->RigidBody->SetVelocity(bike->RigidBody->Forward() * (kmh / 3.6f));
        double g = 0.0, roll = 0.0;
        int n = 0;
        for (double t = 0.0; t < 8.0; t += FrameSeconds) {
            const float speed = bike->GetSpeed() * 3.6f;
            // Proportional control: 2 km/h too slow gives 0.3 * 2 + 0.2 = 0.8, and exactly on
            // speed gives 0.2. The speed may therefore settle off the target, which is why the
            // speed reached is reported as well.
            bike->inputController->SetThrottle(0.3f * (kmh - speed) + 0.2f);
            bike->inputController->SetBrake(0.0f);
            bike->inputController->SetSteer(steer);
            Runtime::Current().RunFrame(FrameSeconds);
            // The first five seconds let the bike settle into the corner; only the last three are
            // averaged.
            if (t > 5.0) {
                // Sideways acceleration is speed times yaw rate: 20 m/s at 0.5 rad/s is 10 m/s²,
                // or about 1.02 g. The absolute value makes left and right corners alike.
                g += bike->GetSpeed() * std::abs(bike->GetAngularVelocity().y) / 9.81;
                roll += std::abs(bike->RollAngle());
                ++n;
            }
        }
        figures.Set(fmt::format("g_{}", static_cast<int>(kmh)), Rounded(g / n));
        figures.Set(fmt::format("roll_{}", static_cast<int>(kmh)), Rounded(roll / n));
        // The speed after the last frame, unlike the two means above.
        figures.Set(fmt::format("kmh_{}", static_cast<int>(kmh)), Rounded(bike->GetSpeed() * 3.6));
        root->Destroy();
        // Runs a frame after the removal, before the next bike is placed at the same spot.
        Runtime::Current().RunFrame(FrameSeconds);
    }
    return figures;
}

} // namespace

DataNode MeasureBike(BenchOptions& options) {
    PartsStat = static_cast<float>(options.Number("stat", 1.0));
    const std::string corner = options.Text("corner", "");
    const float steer = static_cast<float>(options.Number("steer", 0.95));
    const bool ai = options.Integer("ai", 1) != 0;
    options.ExpectAllRead();
    // The text names the template to load. This path sets the controller itself and so plugs in no
    // pad.
    if (!corner.empty()) {
        Runtime::Current().Configure(*Assets().Load<RuntimeSettings>(RuntimeSettings::Address));
        LayAsphalt();
        return Cornering(corner, steer, ai);
    }
    // Written as a negation so that NaN, which fails every comparison, is refused too.
    if (!(PartsStat > 0.0f && PartsStat <= 1.0f))
        throw std::runtime_error("--stat is a part's StatValue, above 0 and at most 1");
    Runtime::Current().Configure(*Assets().Load<RuntimeSettings>(RuntimeSettings::Address));
    // Must precede the rides, whose Hold sets the pad's axes.
    Input::Script().PlugPad();
    LayAsphalt();

    DataNode figures = DataNode::Map();
    // The temporary Ride is destroyed at the end of this statement, so its bike is gone before
    // TopSpeed makes its own.
    figures.Set("zero_to_100_seconds", Rounded(Ride().Reach(100.0f)));
    figures.Set("top_speed_kmh", Rounded(TopSpeed()));
    figures.Set("braking_200_metres", Rounded(BrakingDistance(200.0f)));
    // At most one fall per ride, so at most 200 + 100 = 300.
    figures.Set("falls", FallsInFlicks() + FallsUnderRandomKeys(100));
    return figures;
}

} // namespace Orvo::VKZ
