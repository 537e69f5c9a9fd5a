/*
 * Builds small scenes of colliders and cameras and checks ray queries, flat and solid, the
 * camera's conversions between screen and world, and presses that reach an object through such a
 * query. Scenes are laid out along z and mostly looked at from z = -10, so an expected distance is
 * the z of the surface plus 10. The query switches and the screen size are static state shared by
 * the whole process, so each fixture that changes them sets them back in its destructor.
 */
#include "platform/drawing/Camera.h"
#include "platform/drawing/Screen.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Physics2D.h"
#include "platform/physics/PressLogger.h"
#include "support/EngineFixture.h"

#include <string>

using namespace platform;

namespace {

class RayQueryTest : public testing_support::EngineFixture {
protected:
    // Runs even when a failed ASSERT leaves a test early, so a switch flipped halfway through does
    // not reach the next test.
    ~RayQueryTest() override {
        Physics2D::queriesHitTriggers() = true;
        Physics::queriesHitBackfaces() = false;
        Physics::queriesHitTriggers() = true;
    }

    template <class C> C* At(const std::string& name, glm::vec3 position) {
        auto* object = CreateObject(name);
        object->transform().SetPosition(position);
        return object->AddComponent<C>();
    }
    // Joins the names in the order of the hits, for example "near middle far", so that one
    // comparison checks which colliders were hit, how many and in what order.
    template <class Hit> static std::string Names(const std::vector<Hit>& hits) {
        std::string names;
        for (const Hit& hit : hits) {
            names += (names.empty() ? "" : " ") + hit.collider->name();
        }
        return names;
    }

    // Starts 10 units before the origin with a direction of length 1, so something at depth z is
    // hit at distance z + 10.
    const Ray forward{{0.0f, 0.0f, -10.0f}, {0.0f, 0.0f, 1.0f}};
};

TEST_F(RayQueryTest, FlatCollidersAreHitAtTheirDepthNearestFirst) {
    // The colliders are added out of depth order, so the sorted result cannot come from the order
    // of creation.
    At<BoxCollider2D>("far", {0.0f, 0.0f, 5.0f});
    At<CircleCollider2D>("near", {0.2f, 0.0f, -2.0f});
    auto* polygon = At<PolygonCollider2D>("middle", {0.0f, 0.0f, 1.0f});
    // A triangle around the object's position: at y = 0 it is 1 unit wide, so the ray through its
    // middle hits.
    polygon->points = {{-1, -1}, {1, -1}, {0, 1}};
    At<BoxCollider2D>("aside", {3.0f, 0.0f, 0.0f});
    At<BoxCollider2D>("behind", {0.0f, 0.0f, -20.0f});
    const auto hits = Physics2D::GetRayIntersectionAll(forward);
    EXPECT_EQ(Names(hits), "near middle far");
    ASSERT_EQ(hits.size(), 3u);
    // "near" lies at z = -2, so -2 + 10 = 8. "middle" is at 11 and "far" at 15, which is why a
    // limit of 12 drops only "far".
    EXPECT_FLOAT_EQ(hits[0].distance, 8.0f);
    EXPECT_FLOAT_EQ(hits[2].point.z, 5.0f);
    EXPECT_EQ(Names(Physics2D::GetRayIntersectionAll(forward, 12.0f)), "near middle");
}

TEST_F(RayQueryTest, FlatShapesOffsetsScaleAndRotation) {
    struct Case {
        const char* what;
        glm::vec2 rayAt;
        bool hit;
    };
    auto* box = At<BoxCollider2D>("box", {0.0f, 0.0f, 0.0f});
    box->size = {2.0f, 1.0f};
    // The scale applies to the offset as well as the size: the centre moves to x = 5 * 2 = 10 and
    // the box is 4 by 2, covering x 8 to 12 and y -1 to 1.
    box->offset = {5.0f, 0.0f};
    box->transform().SetLocalScale({2.0f, 2.0f, 1.0f});
    auto* circle = At<CircleCollider2D>("circle", {0.0f, 5.0f, 0.0f});
    // With radius 1 the point (0.7, 0.7) from the centre is 0.99 away and hits; (0.9, 0.9) is 1.27
    // away and misses, though it lies in the bounding square.
    circle->radius = 1.0f;
    auto* diamond = At<BoxCollider2D>("diamond", {-5.0f, 0.0f, 0.0f});
    // A unit square turned by 45 degrees reaches 0.707 along each axis. So 0.65 straight up is
    // inside, while (-0.45, 0.45), inside the unturned square, is now out.
    diamond->transform().SetEulerAngles({0.0f, 0.0f, 45.0f});
    const Case cases[] = {
        {"scaled offset box, centre", {10.0f, 0.0f}, true},
        {"scaled offset box, near its scaled edge", {11.9f, 0.9f}, true},
        {"scaled offset box, past its edge", {12.1f, 0.0f}, false},
        {"unmoved place of an offset box", {0.0f, 0.0f}, false},
        {"circle inside", {0.7f, 5.7f}, true},
        {"circle's bounding corner", {0.9f, 5.9f}, false},
        {"rotated box: inside the diamond tip", {-5.0f, 0.65f}, true},
        {"rotated box: an unrotated corner", {-5.45f, 0.45f}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Ray ray({c.rayAt, -10.0f}, {0.0f, 0.0f, 1.0f});
        EXPECT_EQ(!Physics2D::GetRayIntersectionAll(ray).empty(), c.hit);
    }
}

TEST_F(RayQueryTest, TriggersDisabledInactiveAndLayers) {
    At<BoxCollider2D>("solid", {0.0f, 0.0f, 0.0f});
    At<BoxCollider2D>("trigger", {0.0f, 0.0f, 1.0f})->isTrigger = true;
    At<BoxCollider2D>("disabled", {0.0f, 0.0f, 2.0f})->SetEnabled(false);
    At<BoxCollider2D>("inactive", {0.0f, 0.0f, 3.0f})->sceneObject().SetActive(false);
    auto* ignored = At<BoxCollider2D>("ignored", {0.0f, 0.0f, 4.0f});
    // The default mask leaves this layer out; only `AllLayers` below brings the object back.
    ignored->sceneObject().SetLayer(LayerMask::IgnoreRaycastLayer);
    auto* fifth = At<BoxCollider2D>("fifth", {0.0f, 0.0f, 5.0f});
    fifth->sceneObject().SetLayer(5);

    EXPECT_EQ(Names(Physics2D::GetRayIntersectionAll(forward)), "solid trigger fifth");
    // The mask has one bit for each layer, so `1 << 5` picks layer 5 alone.
    EXPECT_EQ(Names(Physics2D::GetRayIntersectionAll(forward, 100.0f, 1 << 5)), "fifth");
    EXPECT_EQ(Names(Physics2D::GetRayIntersectionAll(forward, 100.0f, LayerMask::AllLayers)),
              "solid trigger ignored fifth");
    Physics2D::queriesHitTriggers() = false;
    EXPECT_EQ(Names(Physics2D::GetRayIntersectionAll(forward)), "solid fifth");
    Destroy(&fifth->sceneObject());
    // A frame runs before the next query, so the test does not depend on whether `Destroy` takes
    // effect at once.
    StepFrames(1);
    EXPECT_EQ(Names(Physics2D::GetRayIntersectionAll(forward)), "solid");
}

TEST_F(RayQueryTest, SolidCollidersSortedWithNormals) {
    At<SphereCollider>("sphere", {0.0f, 0.0f, 4.0f});
    auto* box = At<BoxCollider>("box", {0.0f, 0.0f, 0.0f});
    box->size = {2.0f, 2.0f, 2.0f};
    At<BoxCollider>("aside", {5.0f, 0.0f, 0.0f});
    const auto hits = Physics::RaycastAll(forward);
    EXPECT_EQ(Names(hits), "box sphere");
    ASSERT_EQ(hits.size(), 2u);
    // The box is 2 deep, so its near face is at z = -1 and 9 away, with a normal pointing back at
    // the viewer. The sphere of radius 0.5 at z = 4 begins at 3.5, which is 13.5 away.
    EXPECT_NEAR(hits[0].distance, 9.0f, 1e-4f);
    EXPECT_NEAR(hits[0].normal.z, -1.0f, 1e-4f);
    EXPECT_NEAR(hits[1].distance, 13.5f, 1e-4f);
    EXPECT_NEAR(hits[1].point.z, 3.5f, 1e-4f);
    // From inside, a box or a sphere is not hit.
    EXPECT_EQ(Names(Physics::RaycastAll(Ray({0, 0, 0}, {0, 0, 1}))), "sphere");
    // 9.5 lies between the two distances, so the limit keeps the box and drops the sphere.
    EXPECT_EQ(Names(Physics::RaycastAll(forward, 9.5f)), "box");
}

TEST_F(RayQueryTest, RotatedScaledBoxAndScaledSphere) {
    auto* box = At<BoxCollider>("box", {0.0f, 0.0f, 0.0f});
    box->transform().SetEulerAngles({0.0f, 45.0f, 0.0f});
    box->transform().SetLocalScale({2.0f, 2.0f, 2.0f});
    const auto hits = Physics::RaycastAll(forward);
    ASSERT_EQ(hits.size(), 1u);
    // Scaled to a side of 2 and turned by 45 degrees, the box points an edge at the viewer. That
    // edge is half a diagonal, 1.414, from the centre, so the hit comes at about 8.586.
    EXPECT_NEAR(hits[0].distance, 10.0f - std::sqrt(2.0f), 1e-4f);
    Destroy(&box->sceneObject());
    StepFrames(1);
    auto* sphere = At<SphereCollider>("sphere", {0.0f, 0.0f, 0.0f});
    // A sphere stays a sphere under uneven scale and takes the largest factor: 0.5 * 3 = 1.5, hit
    // at 8.5. Stretched axis by axis it would be hit at 9.5.
    sphere->transform().SetLocalScale({1.0f, 3.0f, 1.0f});
    const auto sphereHits = Physics::RaycastAll(forward);
    ASSERT_EQ(sphereHits.size(), 1u);
    EXPECT_NEAR(sphereHits[0].distance, 8.5f, 1e-4f);
}

TEST_F(RayQueryTest, MeshCollidersAndBackFaces) {
    // One quad facing the viewer at -z (its corners turn clockwise seen from there).
    Mesh quad;
    quad.vertices = {{-1, -1, 0}, {-1, 1, 0}, {1, 1, 0}, {1, -1, 0}};
    quad.triangles = {0, 1, 2, 2, 3, 0};
    At<MeshCollider>("front", {0.0f, 0.0f, 0.0f})->sharedMesh = &quad;
    auto* turned = At<MeshCollider>("turned", {0.0f, 0.0f, 2.0f});
    turned->sharedMesh = &quad;
    // Half a turn shows the ray the back of the same quad, so this one is hit only with the
    // backface switch on or from the other side.
    turned->transform().SetEulerAngles({0.0f, 180.0f, 0.0f});
    // A collider with no mesh set is passed over in each query below.
    At<MeshCollider>("empty", {0.0f, 0.0f, 3.0f});

    EXPECT_EQ(Names(Physics::RaycastAll(forward)), "front");
    Physics::queriesHitBackfaces() = true;
    const auto hits = Physics::RaycastAll(forward);
    EXPECT_EQ(Names(hits), "front turned");
    ASSERT_EQ(hits.size(), 2u);
    // The turned quad faces +z, yet its hit reports -1: the normal of a back face is turned
    // towards the ray's origin.
    EXPECT_NEAR(hits[1].normal.z, -1.0f, 1e-4f);
    Physics::queriesHitBackfaces() = false;
    EXPECT_EQ(Names(Physics::RaycastAll(Ray({0, 0, 10}, {0, 0, -1}))), "turned");
    EXPECT_EQ(Names(Physics::RaycastAll(Ray({1.5f, 0, -10}, {0, 0, 1}))), "");
}

class CameraTest : public testing_support::EngineFixture {
protected:
    // The camera stands away from the origin, so a conversion that forgot its position would give
    // wrong numbers in the tests below.
    CameraTest() {
        Screen::SetSize(200, 100);
        auto* object = CreateObject("Camera");
        object->transform().SetPosition({1.0f, 2.0f, -10.0f});
        camera = object->AddComponent<Camera>();
    }
    ~CameraTest() override { Screen::SetSize(1280, 720); }
    Camera* camera = nullptr;
};

TEST_F(CameraTest, OrthographicPointsAndRays) {
    // The size is half the height shown: 10 units over 100 pixels make 10 pixels a unit. The point
    // is 2 right of the camera and 1 above it, so it lands at 100 + 20 and 50 + 10, with its
    // distance of 10 as z.
    camera->orthographicSize = 5.0f;
    const glm::vec3 screen = camera->WorldToScreenPoint({3.0f, 3.0f, 0.0f});
    EXPECT_NEAR(screen.x, 120.0f, 1e-3f);
    EXPECT_NEAR(screen.y, 60.0f, 1e-3f);
    EXPECT_NEAR(screen.z, 10.0f, 1e-3f);
    const glm::vec3 back = camera->ScreenToWorldPoint(screen);
    EXPECT_NEAR(glm::distance(back, glm::vec3(3.0f, 3.0f, 0.0f)), 0.0f, 1e-4f);
    // The viewport runs from 0 to 1 with y upwards, so (0, 1) is the top left: 10 units left of
    // the camera and 5 above it, at x = 1 - 10 and y = 2 + 5.
    const glm::vec3 corner = camera->ViewportToWorldPoint({0.0f, 1.0f, 10.0f});
    EXPECT_NEAR(glm::distance(corner, glm::vec3(-9.0f, 7.0f, 0.0f)), 0.0f, 1e-4f);
    const Ray ray = camera->ScreenPointToRay({120.0f, 60.0f});
    // The ray starts on the near plane, not at the camera's own position.
    EXPECT_NEAR(glm::distance(ray.origin, glm::vec3(3.0f, 3.0f, -10.0f + camera->nearClipPlane)), 0.0f,
                1e-4f);
    EXPECT_NEAR(ray.direction.z, 1.0f, 1e-6f);
}

TEST_F(CameraTest, PerspectiveRaysLeaveTheCamera) {
    camera->orthographic = false;
    camera->fieldOfView = 90.0f;
    const Ray centre = camera->ScreenPointToRay({100.0f, 50.0f});
    EXPECT_NEAR(glm::distance(centre.direction, glm::vec3(0, 0, 1)), 0.0f, 1e-5f);
    // The top edge of the view is 45 degrees up.
    const Ray top = camera->ScreenPointToRay({100.0f, 100.0f});
    EXPECT_NEAR(top.direction.y, std::sqrt(0.5f), 1e-5f);
    // At 45 degrees the near plane, 0.3 ahead, is met 0.3 above the camera, at z = -10 + 0.3.
    EXPECT_NEAR(glm::distance(top.origin, glm::vec3(1.0f, 2.0f + 0.3f, -9.7f)), 0.0f, 1e-4f);
    const glm::vec3 world(4.0f, -1.0f, 5.0f);
    // The screen z keeps the depth, here 15, without which `ScreenToWorldPoint` could not undo the
    // perspective.
    const glm::vec3 screen = camera->WorldToScreenPoint(world);
    EXPECT_NEAR(glm::distance(camera->ScreenToWorldPoint(screen), world), 0.0f, 1e-4f);
    const Ray through = camera->ScreenPointToRay(glm::vec2(screen));
    // The direction has length 1, so the dot product is how far along the ray the point lies
    // nearest. `GetPoint(t)` then differs from the point only by the ray's miss.
    const float t = glm::dot(world - through.origin, through.direction);
    EXPECT_NEAR(glm::distance(through.GetPoint(t), world), 0.0f, 1e-3f);
}

TEST_F(CameraTest, ViewportRectangleAndTheMainCamera) {
    // The rectangle is given in fractions of the screen: the right half of 200 x 100 is a square
    // of 100 pixels that starts at x = 100, so what is straight ahead appears at x = 150.
    camera->rect = {0.5f, 0.0f, 0.5f, 1.0f};
    EXPECT_EQ(camera->pixelRect(), (Rect{100.0f, 0.0f, 100.0f, 100.0f}));
    EXPECT_FLOAT_EQ(camera->aspect(), 1.0f);
    EXPECT_NEAR(camera->WorldToScreenPoint({1.0f, 2.0f, 0.0f}).x, 150.0f, 1e-3f);
    auto* second = CreateObject("Second")->AddComponent<Camera>();
    // The main camera is the one of lowest depth among those that are enabled and on an active
    // object; with none left the result is null.
    second->depth = -1.0f;
    EXPECT_EQ(Camera::main(), second);
    second->SetEnabled(false);
    EXPECT_EQ(Camera::main(), camera);
    camera->sceneObject().SetActive(false);
    EXPECT_EQ(Camera::main(), nullptr);
}

} // namespace

namespace {

class PressTest : public testing_support::EngineFixture {
protected:
    PressTest() {
        Screen::SetSize(200, 100);
        auto* cameraObject = CreateObject("Camera");
        cameraObject->transform().SetPosition({0.0f, 0.0f, -10.0f});
        cameraObject->AddComponent<Camera>();
        auto* box = CreateObject("Box");
        box->transform().SetPosition({2.0f, 1.0f, 0.0f});
        box->AddComponent<BoxCollider2D>()->size = {2.0f, 2.0f};
        box->AddComponent<PressLogger>()->message = "Box pressed";
        auto* cover = CreateObject("Cover");
        // One unit nearer to the camera than the box, covering part of the box's right side, where
        // a press has to stop at the cover.
        cover->transform().SetPosition({3.0f, 1.0f, -1.0f});
        cover->AddComponent<BoxCollider2D>();
    }
    ~PressTest() override { Screen::SetSize(1280, 720); }
};

TEST_F(PressTest, APressOnTheBoxIsLoggedOnlyWhenItIsTheNearest) {
    Click({110.0f, 60.0f});
    StepFrames(2);
    EXPECT_TRUE(log().Contains("Box pressed"));
    // Cleared so that the message of the first click cannot satisfy or spoil the checks that
    // follow.
    log().Clear();
    // This click falls where the cover lies before the box, and the touch after it falls on
    // neither, so nothing may be logged.
    Click({128.0f, 60.0f});
    TouchDown(0, {50.0f, 50.0f});
    StepFrames(2);
    EXPECT_FALSE(log().Contains("Box pressed"));
    // A second finger goes down while the first still rests elsewhere; its press must count on its
    // own.
    TouchDown(1, {112.0f, 55.0f});
    StepFrames(1);
    EXPECT_TRUE(log().Contains("Box pressed"));
}

} // namespace
