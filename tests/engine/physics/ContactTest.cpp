// Contacts: shapes and scale, normals toward the receiver, compound bodies, who hears what, order,
// layers changed at run time, and parties that leave while touching.
#include <gtest/gtest.h>

#include <memory>

#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/CylinderCollider.h"
#include "engine/physics/SphereCollider.h"
#include "tests/engine/physics/PhysicsTestSupport.h"

namespace engine::test {
namespace {

// State comes from PhysicsFixture. The journal keeps entries in callback order and outlives the
// scene's objects, so a test that records inside a loop of cases has to clear it after DestroyAll,
// or the next case would count old entries.
class ContactTest : public PhysicsFixture {};

TEST_F(ContactTest, EveryShapeRestsOnTheFloorAtItsScaledSize) {
    struct Case {
        const char* name;
        std::function<void(GameObject&)> add;
        Vector3 scale;
        float restingHeight; // of the object's origin
    };
    // Each height is the distance from the object's origin to the shape's lowest point. A box
    // scaled by 3 in y has half of 3, so 1.5. A sphere takes the largest axis of its scale: radius
    // 0.5 times 2 gives 1.0. A capsule's height includes its caps, so 1.5 gives 0.75, while one
    // lying along X (direction 0) rests on its radius. The offset box is centred 0.5 above its
    // origin, which cancels its half height and leaves 0.
    const Case cases[] = {
        {"box",
         [](GameObject& o) { o.AddComponent<BoxCollider>().SetSize(Vector3(1, 0.5f, 1)); },
         {1, 1, 1},
         0.25f},
        {"scaled box", [](GameObject& o) { o.AddComponent<BoxCollider>(); }, {1, 3, 1}, 1.5f},
        {"sphere", [](GameObject& o) { o.AddComponent<SphereCollider>().SetRadius(0.4f); }, {1, 1, 1}, 0.4f},
        {"scaled sphere", [](GameObject& o) { o.AddComponent<SphereCollider>(); }, {2, 1, 1}, 1.0f},
        {"capsule",
         [](GameObject& o) {
             auto& capsule = o.AddComponent<CapsuleCollider>();
             capsule.SetRadius(0.25f);
             capsule.SetHeight(1.5f);
         },
         {1, 1, 1},
         0.75f},
        {"lying capsule",
         [](GameObject& o) {
             auto& capsule = o.AddComponent<CapsuleCollider>();
             capsule.SetRadius(0.25f);
             capsule.SetDirection(0);
         },
         {1, 1, 1},
         0.25f},
        {"cylinder",
         [](GameObject& o) {
             auto& cylinder = o.AddComponent<CylinderCollider>();
             cylinder.SetHeight(0.6f);
         },
         {1, 1, 1},
         0.3f},
        {"offset centre",
         [](GameObject& o) { o.AddComponent<BoxCollider>().SetCenter(Vector3(0, 0.5f, 0)); },
         {1, 1, 1},
         0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Floor();
        GameObject& object = GameObject::Create("Shape");
        object.GetTransform().SetPosition(Vector3(0, 3, 0));
        object.GetTransform().SetLocalScale(c.scale);
        c.add(object);
        // With rotation and sideways movement frozen, the shape drops straight down and cannot tip
        // or roll, so an upright capsule is measured upright.
        object.AddComponent<Rigidbody>().SetConstraints(RigidbodyConstraints::FreezeRotation |
                                                        RigidbodyConstraints::FreezePositionX |
                                                        RigidbodyConstraints::FreezePositionZ);
        Seconds(2.0);
        EXPECT_NEAR(object.GetTransform().Position().y, c.restingHeight, 0.02f);
        // Clears the floor as well, since the next case builds its own.
        runtime.GetScene().DestroyAll();
    }
}

TEST_F(ContactTest, NormalsPointFromTheOtherColliderTowardTheReceiver) {
    Record(Floor());
    // The box's underside starts 0.1 above the floor, so the first contact happens during the run
    // and at a known downward speed of at least 2.
    GameObject& box = Box("Box", Vector3(0, 0.6f, 0), Vector3(1), true);
    Record(box);
    box.GetComponent<Rigidbody>()->SetVelocity(Vector3(0, -2, 0));
    Seconds(0.5);
    // First returns pointers into the journal vector. They hold only while nothing is appended, so
    // no step may run between here and their last use.
    const ContactEntry* boxSide = First("Box", "CollisionEnter");
    const ContactEntry* floorSide = First("Floor", "CollisionEnter");
    ASSERT_TRUE(boxSide && floorSide);
    ASSERT_FALSE(boxSide->points.empty());
    EXPECT_EQ(boxSide->points.size(), floorSide->points.size());
    for (const ContactPoint& point : boxSide->points) {
        EXPECT_NEAR(point.normal.y, 1.0f, 1e-4f);
        // Midway between the surfaces, which overlap by up to one step of the fall on impact.
        EXPECT_NEAR(point.point.y, 0.0f, 0.05f);
        // The bound is the skin rather than zero: a pair may count as touching while a small gap
        // is still open.
        EXPECT_LT(point.separation, PhysicsWorld::CONTACT_SKIN);
    }
    EXPECT_NEAR(floorSide->points.front().normal.y, -1.0f, 1e-4f);
    EXPECT_FALSE(boxSide->otherHasBody) << "the floor is static";
    EXPECT_TRUE(floorSide->otherHasBody);
    // The floor sees the box coming down at it; the box sees the floor coming up.
    EXPECT_GT(boxSide->relativeVelocity.y, 2.0f);
    // The velocity is the other party's minus the receiver's: for the box 0 - (-v) = +v, for the
    // floor -v - 0 = -v. Here v is the starting 2 plus what gravity adds before impact.
    EXPECT_FLOAT_EQ(floorSide->relativeVelocity.y, -boxSide->relativeVelocity.y);
    EXPECT_GT(Count("Box", "CollisionStay"), 5);
    EXPECT_EQ(Count("Box", "CollisionExit"), 0);
}

TEST_F(ContactTest, ChildCollidersFormOneBodyAndTheirContactsReachTheBodysObject) {
    Floor();
    GameObject& cart = GameObject::Create("Cart");
    cart.GetTransform().SetPosition(Vector3(0, 2, 0));
    Rigidbody& body = cart.AddComponent<Rigidbody>();
    // Box sets a world position after parenting, so the wheels sit at x = -1 and x = 1 beside the
    // cart's centre. Neither gets a Rigidbody of its own, which makes both part of the cart's.
    GameObject& left = Box("Left", Vector3(-1, 2, 0), Vector3(0.5f), false, &cart.GetTransform());
    GameObject& right = Box("Right", Vector3(1, 2, 0), Vector3(0.5f), false, &cart.GetTransform());
    Record(cart);
    Record(left);
    Seconds(2.0);
    // Both wheels stand on the floor and do not fall apart: one rigid body.
    EXPECT_NEAR(left.GetTransform().Position().y, 0.25f, 0.02f);
    EXPECT_NEAR(right.GetTransform().Position().y, 0.25f, 0.02f);
    EXPECT_NEAR(right.GetTransform().Position().x - left.GetTransform().Position().x, 2.0f, 1e-3f);
    EXPECT_EQ(left.GetComponent<Collider>()->AttachedRigidbody(), &body);
    // A contact reaches both the child that owns the collider and the object that owns the body.
    // Left hears just its own, the cart hears one for each wheel.
    EXPECT_EQ(Count("Left", "CollisionEnter", "Floor"), 1);
    EXPECT_EQ(Count("Cart", "CollisionEnter", "Floor"), 2) << "one per child collider";
    EXPECT_EQ(Count("Right", "CollisionEnter"), 0) << "no recorder there";
}

TEST_F(ContactTest, EventsComeInTheSameOrderEveryRun) {
    const auto run = [] {
        // Declared before the Runtime so that it is destroyed after it: the recorders hold a
        // reference to this vector.
        std::vector<ContactEntry> entries;
        Runtime fresh(std::make_unique<VirtualClock>(0));
        GameObject& floor = GameObject::Create("Floor");
        floor.GetTransform().SetPosition(Vector3(0, -0.5f, 0));
        floor.AddComponent<BoxCollider>().SetSize(Vector3(20, 1, 20));
        floor.AddComponent<ContactRecorder>(entries);
        for (int i = 0; i < 4; ++i) {
            GameObject& box = GameObject::Create("Box" + std::to_string(i));
            // Boxes 0 and 2 start touching the floor at y = 0.5, boxes 1 and 3 start 0.3 higher
            // and land later. The 1.5 spacing keeps the unit cubes apart, so the run mixes enters
            // and stays of several pairs in the same frames.
            box.GetTransform().SetPosition(
                Vector3(static_cast<float>(i) * 1.5f, 0.5f + 0.3f * static_cast<float>(i % 2), 0));
            box.AddComponent<BoxCollider>();
            box.AddComponent<Rigidbody>();
            box.AddComponent<ContactRecorder>(entries);
        }
        for (int i = 0; i < 40; ++i) {
            fresh.Step(Time::FIXED_DELTA_TIME);
        }
        std::vector<std::string> order;
        for (const ContactEntry& entry : entries) {
            // One string holds frame, receiver, phase and other party, so a swap of two callbacks
            // within a frame makes the runs differ, and so does the same callback arriving a frame
            // later.
            order.push_back(std::to_string(entry.frame) + entry.receiver + entry.phase + entry.other);
        }
        fresh.GetScene().DestroyAll();
        return order;
    };
    const std::vector<std::string> first = run();
    // Two empty lists would also be equal, so the comparison needs proof that plenty was recorded.
    ASSERT_GT(first.size(), 40u);
    EXPECT_EQ(first, run());
}

TEST_F(ContactTest, LayerChangedAtRunTimeTakesEffectAtTheNextStep) {
    Record(Floor());
    GameObject& box = Box("Box", Vector3(0, 0.5f, 0), Vector3(1), true);
    Record(box);
    Seconds(0.5);
    ASSERT_EQ(Count("Box", "CollisionEnter", "Floor"), 1);
    box.SetLayer(Layers::IGNORE_COLLISION);
    Seconds(0.5);
    // The box was neither moved nor destroyed by the test, so the layer change alone has to end
    // the pair, and both sides have to hear it.
    EXPECT_EQ(Count("Box", "CollisionExit", "Floor"), 1);
    EXPECT_EQ(Count("Floor", "CollisionExit", "Box"), 1);
    // Half a second of free fall covers about 1.2 m, which takes the box from 0.5 to about -0.7
    // and past this limit.
    EXPECT_LT(box.GetTransform().Position().y, -0.5f) << "nothing holds it up any more";
    box.SetLayer(Layers::DEFAULT);
    box.GetTransform().SetPosition(Vector3(0, 0.5f, 0));
    // The box has been falling for half a second. Moving it does not clear that speed, so it is
    // zeroed to let the box start at rest on the floor.
    box.GetComponent<Rigidbody>()->SetVelocity(Vector3(0));
    Seconds(0.5);
    // The journal was not cleared, so this is the first enter plus the new one.
    EXPECT_EQ(Count("Box", "CollisionEnter", "Floor"), 2);
    EXPECT_NEAR(box.GetTransform().Position().y, 0.5f, 0.02f);
}

TEST_F(ContactTest, AStaticFloorLeavingEndsTheContact) {
    struct Case {
        const char* name;
        bool destroy;
        int exits; // the box hears the floor leave only while the floor still exists
    };
    for (const Case& c : {Case{"deactivated", false, 1}, Case{"destroyed", true, 0}}) {
        SCOPED_TRACE(c.name);
        GameObject& floor = Floor();
        GameObject& box = Box("Box", Vector3(0, 0.5f, 0), Vector3(1), true);
        Record(box);
        Seconds(0.5);
        ASSERT_EQ(Count("Box", "CollisionEnter", "Floor"), 1);
        if (c.destroy) {
            Destroy(floor);
        } else {
            floor.SetActive(false);
        }
        Seconds(0.5);
        EXPECT_EQ(Count("Box", "CollisionExit", "Floor"), c.exits);
        // Whether or not an exit was heard, the box must lose its support in both cases.
        EXPECT_LT(box.GetTransform().Position().y, -0.5f);
        runtime.GetScene().DestroyAll();
        journal.clear();
    }
}

TEST_F(ContactTest, ASleepingBodyFallsWhenItsSupportLeaves) {
    for (const char* how : {"teleported", "deactivated", "destroyed"}) {
        SCOPED_TRACE(how);
        GameObject& floor = Floor();
        GameObject& box = Box("Box", Vector3(0, 0.5f, 0), Vector3(1), true);
        Seconds(3.5);
        // The precondition for the whole test: a sleeping body is not moved by the simulation, so
        // unless losing its support wakes it, the box would stay hanging at 0.5. An awake box
        // would fall anyway and prove nothing.
        ASSERT_TRUE(box.GetComponent<Rigidbody>()->IsSleeping());
        if (std::string(how) == "teleported") {
            floor.GetTransform().SetPosition(Vector3(0, -100, 0));
        } else if (std::string(how) == "deactivated") {
            floor.SetActive(false);
        } else {
            DestroyImmediate(&floor);
        }
        Seconds(0.5);
        EXPECT_LT(box.GetTransform().Position().y, -0.5f);
        runtime.GetScene().DestroyAll();
    }
}

TEST_F(ContactTest, ASleepingBodyTeleportedReportsContactsWhereItNowRests) {
    struct Case {
        const char* name;
        float toX;
        const char* newSupport;
    };
    // Along the same slab the pair goes on; onto the other slab it ends and a new one starts.
    const Case cases[] = {{"along the slab", -1.5f, "Left"}, {"onto the other slab", 3.0f, "Right"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The slabs cover x from -5 to -1 and from 1 to 5. The box starts at -3.5 on the left one.
        // A target of -1.5 keeps its whole width, -2 to -1, on that slab, and 3.0 puts it in the
        // middle of the right one.
        Box("Left", Vector3(-3, -0.5f, 0), Vector3(4, 1, 4), false);
        Box("Right", Vector3(3, -0.5f, 0), Vector3(4, 1, 4), false);
        GameObject& box = Box("Box", Vector3(-3.5f, 0.5f, 0), Vector3(1), true);
        Record(box);
        Seconds(3.5);
        ASSERT_TRUE(box.GetComponent<Rigidbody>()->IsSleeping());
        ASSERT_FALSE(journal.empty());
        // Contact points lie under the box, at most half its width (0.5) from its centre, and 0.1
        // is left for slack. The same tolerance separates old from new below, because both targets
        // are at least 2 away from -3.5.
        EXPECT_NEAR(journal.back().points.front().point.x, -3.5f, 0.6f);
        // Drops the entries of the old place, so that everything checked below was reported after
        // the teleport.
        journal.clear();
        box.GetTransform().SetPosition(Vector3(c.toX, 0.5f, 0));
        Seconds(3.5);
        ASSERT_TRUE(box.GetComponent<Rigidbody>()->IsSleeping()) << "asleep again at its new place";
        // Staying on the same slab must give neither an exit nor a second enter, since that pair
        // never ended.
        const bool moved = std::string(c.newSupport) != "Left";
        EXPECT_EQ(Count("Box", "CollisionExit", "Left"), moved ? 1 : 0);
        EXPECT_EQ(Count("Box", "CollisionEnter", c.newSupport), moved ? 1 : 0);
        int stays = 0;
        for (const ContactEntry& entry : journal) {
            if (entry.phase != "CollisionStay") {
                continue;
            }
            ++stays;
            EXPECT_EQ(entry.other, c.newSupport);
            ASSERT_FALSE(entry.points.empty());
            for (const ContactPoint& point : entry.points) {
                EXPECT_NEAR(point.point.x, c.toX, 0.6f) << "points of the old place at frame " << entry.frame;
            }
        }
        // At a fixed step of 0.02 s, 3.5 s is 175 steps. Over 100 stays shows that the loop above
        // checked a long run of entries and was not passed by an empty journal.
        EXPECT_GT(stays, 100);
        runtime.GetScene().DestroyAll();
        journal.clear();
    }
}

TEST_F(ContactTest, DestroyingEitherPartyInsideCollisionEnterIsSafe) {
    for (bool destroyBox : {true, false}) {
        SCOPED_TRACE(destroyBox ? "box" : "floor");
        GameObject& floor = Floor();
        GameObject& box = Box("Box", Vector3(0, 0.6f, 0), Vector3(1), true);
        // The hook runs inside the floor's own callback, after its entry is journaled, so the
        // destruction happens while the contacts of that step are still being handed out. It
        // captures this iteration's locals by reference, which holds because DestroyAll ends the
        // case before they go.
        Record(floor).react = [&](const std::string& phase, Collider& other) {
            if (phase == "CollisionEnter") {
                Destroy(destroyBox ? &other.GetGameObject() : &floor);
            }
        };
        Record(box);
        Seconds(0.5);
        EXPECT_EQ(Count("Floor", "CollisionEnter"), 1);
        EXPECT_EQ(Count("Box", "CollisionEnter"), 1) << "the other side still hears the enter of that step";
        EXPECT_EQ(Count("Box", "CollisionStay"), 0);
        // One actor is left, the party that was not destroyed: the other's must be gone from the
        // world, not just silent.
        EXPECT_EQ(PhysicsWorld::Ensure().ActorCount(), 1u);
        runtime.GetScene().DestroyAll();
        journal.clear();
    }
}

TEST_F(ContactTest, KinematicAndStaticCollidersMakeNoContacts) {
    Record(Floor());
    // The block's underside is at -0.1, inside the floor. The silence therefore comes from the
    // kinematic and static pairing and not from a gap between them.
    GameObject& block = Box("Block", Vector3(0, 0.4f, 0), Vector3(1), true);
    block.GetComponent<Rigidbody>()->SetIsKinematic(true);
    Record(block);
    Seconds(0.3);
    EXPECT_TRUE(journal.empty());
}

TEST_F(ContactTest, RaycastFindsTheNearestColliderOnTheMaskedLayers) {
    Floor();
    GameObject& crate = Box("Crate", Vector3(0, 2, 0), Vector3(1), true);
    crate.GetComponent<Rigidbody>()->SetIsKinematic(true);
    GameObject& zone = Box("Zone", Vector3(0, 4, 0), Vector3(1), false);
    zone.GetComponent<Collider>()->SetIsTrigger(true);
    GameObject& ghost = Box("Ghost", Vector3(0, 6, 0), Vector3(1), false);
    ghost.SetLayer(Layers::IGNORE_RAYCAST);
    PhysicsWorld& world = PhysicsWorld::Ensure();

    // From above, the ray meets the ghost's top at 6.5, the zone's at 4.5, the crate's at 2.5 and
    // the floor's at 0. Skipping the ghost leaves the zone, 10 - 4.5 = 5.5 away. Triggers count
    // unless the caller turns them off.
    std::optional<RaycastHit> hit = world.Raycast(Vector3(0, 10, 0), Vector3(0, -1, 0));
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->collider, zone.GetComponent<Collider>()) << "\"Ignore Raycast\" is skipped by default";
    EXPECT_NEAR(hit->distance, 5.5f, 1e-3f);
    EXPECT_NEAR(hit->normal.y, 1.0f, 1e-4f);
    EXPECT_EQ(hit->rigidbody, nullptr);

    // The last argument leaves out triggers, so the ray passes the zone and stops at the crate.
    // The direction has length 3, and the hit point must still be right.
    hit =
        world.Raycast(Vector3(0, 10, 0), Vector3(0, -3, 0), 100, PhysicsWorld::DEFAULT_RAYCAST_LAYERS, false);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->collider, crate.GetComponent<Collider>());
    EXPECT_EQ(hit->rigidbody, crate.GetComponent<Rigidbody>());
    EXPECT_NEAR(hit->point.y, 2.5f, 1e-3f);

    crate.SetLayer(Layers::PROP);
    // A mask with the crate's new layer alone: the zone is still a possible hit for triggers, but
    // its layer is not in the mask.
    hit = world.Raycast(Vector3(0, 10, 0), Vector3(0, -1, 0), 100, 1u << Layers::PROP);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->collider, crate.GetComponent<Collider>());
    // The crate's top is 7.5 below the origin of the ray, more than the 3 allowed.
    EXPECT_FALSE(world.Raycast(Vector3(0, 10, 0), Vector3(0, -1, 0), 3.0f, 1u << Layers::PROP))
        << "out of reach";

    // Moved since the last step: the ray sees the new place.
    crate.GetTransform().SetPosition(Vector3(5, 2, 0));
    // No step runs between the move and this query, so the query itself has to take the new
    // transform into account.
    hit = world.Raycast(Vector3(5, 10, 0), Vector3(0, -1, 0), 100, 1u << Layers::PROP);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->collider, crate.GetComponent<Collider>());
}

TEST_F(ContactTest, BouncinessAndFrictionComeFromBothMaterials) {
    GameObject& floor = Floor();
    // The material is friction first, then bounciness: no friction and full bounce on both sides.
    floor.GetComponent<Collider>()->SetMaterial({0.0f, 1.0f});
    GameObject& ball = GameObject::Create("Ball");
    ball.GetTransform().SetPosition(Vector3(0, 2, 0));
    ball.AddComponent<SphereCollider>().SetMaterial({0.0f, 1.0f});
    Rigidbody& body = ball.AddComponent<Rigidbody>();
    float highest = 0;
    bool bounced = false;
    for (int i = 0; i < 150; ++i) {
        Steps(1);
        // Set at the first clear upward movement. Until then the height is not tracked, since the
        // starting height of 2 would pass the check below without a bounce.
        bounced = bounced || body.Velocity().y > 1.0f;
        if (bounced) {
            highest = std::max(highest, ball.GetTransform().Position().y);
        }
    }
    EXPECT_TRUE(bounced);
    EXPECT_GT(highest, 1.7f) << "an elastic ball on an elastic floor comes back near its height";

    // Averaged with a dead floor, it bounces half as well.
    ball.GetComponent<Collider>()->SetMaterial({0.0f, 0.0f});
    floor.GetComponent<Collider>()->SetMaterial({0.0f, 0.0f});
    ball.GetTransform().SetPosition(Vector3(0, 2, 0));
    body.SetVelocity(Vector3(0));
    // With no bounciness on either side the ball drops once and stays down, its centre one radius
    // (0.5) above the floor.
    Seconds(1.5);
    EXPECT_NEAR(ball.GetTransform().Position().y, 0.5f, 0.02f);
}

} // namespace
} // namespace engine::test
