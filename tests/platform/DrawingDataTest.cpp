// The drawing and ray-query classes as scene data names them.
#include "DrawingTestSupport.h"
#include "platform/drawing/Material.h"
#include "platform/drawing/MeshFilter.h"
#include "platform/drawing/MeshRenderer.h"
#include "platform/drawing/TextLabel.h"
#include "platform/drawing/WorldRenderer.h"
#include "platform/drawing/headless/RecordingRenderBackend.h"
#include "platform/files/Paths.h"
#include "platform/files/WholeFile.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Physics2D.h"
#include "platform/scene/SceneManager.h"
#include "support/EngineFixture.h"

using namespace platform;

namespace {

// Each component type under test appears with values unlike one another, so a field read into the
// wrong place shows. Dot names a sprite data file, while Plain names the picture itself; both ways
// must give a sprite.
const char* const SceneFile = R"({
  "type": "Scene",
  "objects": [
    { "id": 1, "name": "Camera", "position": [0, 0, -10], "components": [
      { "id": 2, "type": "Camera", "fields": { "orthographicSize": 2.5, "backgroundColor": "#102030",
        "depth": 3, "rect": [0, 0, 0.5, 1], "orthographic": true, "nearClipPlane": 1 } } ] },
    { "id": 3, "name": "Dot", "position": [1, 0, 0], "components": [
      { "id": 4, "type": "SpriteRenderer", "fields": { "sprite": { "resource": "sprites/dot_wide" },
        "color": [1, 0.5, 0.5, 0.25], "flipY": true, "sortingLayerName": "Foreground", "sortingOrder": 4 } },
      { "id": 5, "type": "PolygonCollider2D", "fields": { "points": [[-1, -1], [1, -1], [0, 1]],
        "offset": [0.5, 0], "isTrigger": true } } ] },
    { "id": 6, "name": "Plain", "components": [
      { "id": 7, "type": "SpriteRenderer", "fields": { "sprite": { "resource": "sprites/dot.png" } } },
      { "id": 8, "type": "CircleCollider2D", "fields": { "radius": 2 } },
      { "id": 9, "type": "BoxCollider", "fields": { "center": [0, 1, 0], "size": [2, 2, 2] } } ] },
    { "id": 10, "name": "Grid", "components": [
      { "id": 11, "type": "MeshFilter", "fields": { "sharedMesh": { "resource": "meshes/quad" } } },
      { "id": 12, "type": "MeshRenderer", "fields": { "sharedMaterial": { "resource": "materials/tinted" } } },
      { "id": 13, "type": "MeshCollider", "fields": { "sharedMesh": { "resource": "meshes/quad" } } } ] },
    { "id": 14, "name": "Label", "components": [
      { "id": 15, "type": "TextLabel", "fields": { "text": "Hi", "fontSize": 20, "pivot": [0, 0] } } ] }
  ]
})";

// Joins the names of the objects hit, in hit order and with one blank between them, so a single
// comparison checks both which were hit and their order. No hits give an empty string.
std::string Names(const std::vector<RaycastHit2D>& hits) {
    std::string names;
    for (const RaycastHit2D& hit : hits) {
        names += (names.empty() ? "" : " ") + hit.collider->name();
    }
    return names;
}

// Writes a small content folder before each test: one picture, the build list, the scene, and the
// sprite, mesh and material data the scene refers to by resource name.
class DrawingDataTest : public testing_support::EngineFixture {
protected:
    // Failures are reported with EXPECT, since the ASSERT macros return from the function and
    // cannot be used in a constructor.
    DrawingDataTest() {
        const auto content = dataFolder() / "content";
        Paths::SetContentPath(content);
        Picture dot(4, 2);
        EXPECT_TRUE(dot.Save(content / "sprites/dot.png"));
        // The build list is what lets the test load the scene by its short name, Drawn.
        EXPECT_TRUE(WriteFileWhole(content / "scenes/build.json",
                                   R"({"type": "BuildList", "scenes": ["scenes/Drawn.json"]})"));
        EXPECT_TRUE(WriteFileWhole(content / "scenes/Drawn.json", SceneFile));
        // Two pixels per unit make the 4 by 2 picture 2 by 1 units in size.
        EXPECT_TRUE(WriteFileWhole(content / "sprites/dot_wide.json", R"({"type": "Sprite", "fields": {
            "picture": "sprites/dot.png", "pivot": [0, 1], "pixelsPerUnit": 2}})"));
        // The vertices are red and the material below is green, so a tint multiplied into the
        // vertex colour comes out black.
        EXPECT_TRUE(WriteFileWhole(content / "meshes/quad.json", R"({"type": "Mesh", "fields": {
            "vertices": [[-1, -1, 0], [-1, 1, 0], [1, 1, 0], [1, -1, 0]], "uv": [[0, 0], [0, 1], [1, 1], [1, 0]],
            "colors": [[1, 0, 0], [1, 0, 0], [1, 0, 0], [1, 0, 0]], "triangles": [0, 1, 2, 2, 3, 0]}})"));
        EXPECT_TRUE(WriteFileWhole(content / "materials/tinted.json", R"({"type": "Material", "fields": {
            "shader": "Sprites/Default", "floats": {"_WaveForce": 0.5}, "colors": {"_Color": [0, 1, 0, 1]},
            "textures": {"_MainTex": "sprites/dot.png"}}})"));
    }
};

TEST_F(DrawingDataTest, SceneDataSetsEveryDrawingAndColliderField) {
    ASSERT_NE(engine().sceneManager().LoadScene("Drawn"), nullptr);
    // Loading can succeed and still log errors about single fields, so the log is searched too,
    // and each error's text is shown.
    for (const auto& line : log().lines()) {
        EXPECT_NE(line.level, LogLevel::Error) << line.text;
    }
    const Camera* camera = Camera::main();
    ASSERT_NE(camera, nullptr);
    EXPECT_FLOAT_EQ(camera->orthographicSize, 2.5f);
    EXPECT_FLOAT_EQ(camera->depth, 3.0f);
    EXPECT_EQ(camera->rect, (Rect{0, 0, 0.5f, 1}));
    // The green byte of #102030 is 0x20, which is 32 of 255, or about 0.125.
    EXPECT_NEAR(camera->backgroundColor.g, 0x20 / 255.0f, 1e-4f);

    // Only Dot has a polygon collider, so finding that type finds the object, and its renderer is
    // reached from there.
    const auto* dot = world().FindObjectOfType<PolygonCollider2D>();
    ASSERT_NE(dot, nullptr);
    const auto* renderer = dot->GetComponent<SpriteRenderer>();
    ASSERT_NE(renderer, nullptr);
    ASSERT_NE(renderer->sprite.get(), nullptr);
    EXPECT_EQ(renderer->sprite->pivot, glm::vec2(0, 1));
    // The 4 by 2 pixels at 2 pixels per unit, as the sprite data asks.
    EXPECT_EQ(renderer->sprite->size(), glm::vec2(2, 1));
    EXPECT_TRUE(renderer->flipY);
    EXPECT_EQ(renderer->sortingLayerName, "Foreground");
    EXPECT_EQ(renderer->sortingOrder, 4);
    EXPECT_FLOAT_EQ(renderer->color.a, 0.25f);
    EXPECT_EQ(dot->points.size(), 3u);
    EXPECT_TRUE(dot->isTrigger);

    const auto* plain = world().FindObjectOfType<CircleCollider2D>();
    ASSERT_NE(plain, nullptr);
    EXPECT_FLOAT_EQ(plain->radius, 2.0f);
    const auto* plainRenderer = plain->GetComponent<SpriteRenderer>();
    ASSERT_TRUE(plainRenderer != nullptr && plainRenderer->sprite);
    // A sprite made straight from a picture has no data of its own and gets 100 pixels per unit: 4
    // / 100 by 2 / 100.
    EXPECT_EQ(plainRenderer->sprite->size(), glm::vec2(0.04f, 0.02f));
    const auto* box = plain->GetComponent<BoxCollider>();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->center, glm::vec3(0, 1, 0));

    const auto* mesh = world().FindObjectOfType<MeshRenderer>();
    ASSERT_NE(mesh, nullptr);
    const Material* material = mesh->sharedMaterial.get();
    ASSERT_NE(material, nullptr);
    EXPECT_FLOAT_EQ(material->GetFloat("_WaveForce"), 0.5f);
    // The material's colour is the one its data names _Color, and its main texture the one named
    // _MainTex.
    EXPECT_EQ(material->color(), (Color{0, 1, 0, 1}));
    EXPECT_NE(material->mainTexture(), nullptr);
    const auto* filter = mesh->GetComponent<MeshFilter>();
    ASSERT_TRUE(filter != nullptr && filter->sharedMesh);
    EXPECT_EQ(filter->sharedMesh->triangles.size(), 6u);
    const auto* label = world().FindObjectOfType<TextLabel>();
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->text, "Hi");

    headless::RecordingRenderBackend backend({200, 100});
    WorldRenderer drawer(backend);
    engine().SetDrawer(&drawer);
    StepFrames(1);
    // The drawer is a local and dies with this test, while the engine belongs to the fixture and
    // lives longer, so it must be detached here.
    engine().SetDrawer(nullptr);
    // The mesh (green tint over red vertices: black) with its picture, the plain dot, the text,
    // then the Foreground sprite last.
    const auto draws = backend.drawCalls();
    ASSERT_GE(draws.size(), 3u);
    EXPECT_EQ(draws.back()->vertices.size(), 4u);
    // The alpha of 0.25 is Dot's own, which shows that the Foreground layer came last although Dot
    // is listed before the others in the scene.
    EXPECT_FLOAT_EQ(draws.back()->vertices[0].color.a, 0.25f);
    // Dot's triangle, moved by its position 1 and offset 0.5, spans x from 1 to 2 at height 0, and
    // Plain's circle has radius 2, so a ray at x = 1.2 meets both. Being a trigger does not hide
    // Dot from the query.
    EXPECT_EQ(Names(Physics2D::GetRayIntersectionAll(Ray({1.2f, 0, -5}, {0, 0, 1}))), "Dot Plain");
}

} // namespace
