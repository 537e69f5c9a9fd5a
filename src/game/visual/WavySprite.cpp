/*
 * Builds a flat grid carrying a picture and sways its vertices through a vertex function
 * registered under the shader's name. Enabling creates the mesh and material and reads the sorting
 * values from the renderer; Update then compares the public fields with the values recorded at the
 * last Apply. Any difference makes Apply push the settings to the material, work out the picture's
 * proportions and rebuild the grid. The material is the link between the two halves: Apply writes
 * its properties and WaveOffset reads them back, so names and number codes must agree on both
 * sides.
 */
#include "game/visual/WavySprite.h"

#include "game/TypeRegistrations.h"
#include "platform/drawing/Shader.h"
#include "platform/drawing/SortingLayer.h"
#include "platform/drawing/Texture.h"
#include "platform/object/SceneObject.h"
#include "platform/reflection/ClassRegistry.h"
#include "platform/time/Clock.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace Tamboro::ZibboGloomfen {
namespace {

constexpr const char* ShaderName = "Custom/WavySprite";
constexpr int MostDivisions = 30;

// Alpha counts like the other channels, so a change of transparency alone is noticed too.
float ColorDistanceSquared(const platform::Color& a, const platform::Color& b) {
    const float r = a.r - b.r;
    const float g = a.g - b.g;
    const float bl = a.b - b.b;
    const float al = a.a - b.a;
    return r * r + g * g + bl * bl + al * al;
}

// The grid's own coordinates: u across from the left, v up from the bottom.
// A slow sway reads as smooth at this many steps a second, and the frames between steps are left
// unchanged, so they cost no drawing.
constexpr double SwaySteps = 24.0;

void WaveVertices(const platform::Material& material, std::vector<platform::WorldVertex>& vertices) {
    // Rounds down to a whole step: 1.03 s is 24.72 steps, which becomes 24 and gives 1.0 s.
    const auto time = static_cast<float>(std::floor(platform::Time::time() * SwaySteps) / SwaySteps);
    for (platform::WorldVertex& vertex : vertices) {
        // Pictures count their rows from the top; the grid counts from the bottom.
        const glm::vec2 offset = WavySprite::WaveOffset(vertex.uv.x, 1.0f - vertex.uv.y, time, material);
        vertex.position.x += offset.x;
        vertex.position.y += offset.y;
    }
}

} // namespace

// Works on one grid point from its 0 to 1 coordinates. With the default settings, the middle
// height (v 0.5) at time 0 has phase 5, and sin(5) * 0.03 * 0.5 moves it about 0.014 to the left.
glm::vec2 WavySprite::WaveOffset(float u, float v, float time, const platform::Material& material) {
    // "_StaticSide": 0 none, 1 top, 2 right, 3 bottom, 4 left; the held side does not move and the
    // wave grows away from it.
    float weight = 1.0f;
    // Each weight is 0 on the held side and 1 on the opposite one; for the top, v is 1 there, so 1
    // - v gives 0.
    switch (static_cast<int>(material.GetFloat("_StaticSide"))) {
    case 1:
        weight = 1.0f - v;
        break;
    case 2:
        weight = 1.0f - u;
        break;
    case 3:
        weight = v;
        break;
    case 4:
        weight = u;
        break;
    default:
        break;
    }
    const bool horizontal = material.GetFloat("_WaveDirection") >= 0.5f;
    // A vertical wave runs up the picture and sways it sideways; a horizontal one runs across it
    // and lifts it up and down.
    const float along = horizontal ? u : v;
    // Frequency is in radians over the whole picture, so 10 makes about 1.6 waves. Speed is in
    // full cycles a second, hence the factor of two pi.
    const float phase = along * material.GetFloat("_WaveFrequency") +
                        time * material.GetFloat("_WaveSpeed") * 2.0f * std::numbers::pi_v<float>;
    const float amount = std::sin(phase) * material.GetFloat("_WaveForce") * weight;
    return horizontal ? glm::vec2(0.0f, amount) : glm::vec2(amount, 0.0f);
}

// The sorting values are read before Update runs, because the first Apply writes both back to the
// renderer and would otherwise overwrite the scene's choice with the fields' own values. The grid
// is generated here as well, since on a later enabling Update may find nothing changed and skip
// the rebuild.
void WavySprite::OnEnable() {
    SetUpMeshAndMaterial();
    GenerateMesh();
    if (const auto* renderer = GetComponent<platform::MeshRenderer>()) {
        sortingLayer = platform::SortingLayer::GetLayerValueFromName(renderer->sortingLayerName);
        orderInLayer = renderer->sortingOrder;
    }
    Update();
}

// Safe to repeat, as OnEnable and Apply both call it: mesh and material are created once and owned
// by the working state, while the filter and renderer only refer to them. Later calls fill an
// empty slot but leave in place a mesh or material that something else has assigned.
void WavySprite::SetUpMeshAndMaterial() {
    if (!_work->mesh) {
        _work->mesh = std::make_unique<platform::Mesh>();
        _work->mesh->SetName("WavySpriteMesh");
    }
    if (auto* filter = GetComponent<platform::MeshFilter>(); filter != nullptr && !filter->sharedMesh) {
        filter->sharedMesh = platform::Ref<platform::Mesh>(_work->mesh.get());
    }
    auto* renderer = GetComponent<platform::MeshRenderer>();
    if (!_work->mat) {
        _work->mat = std::make_unique<platform::Material>(ShaderName);
        _work->mat->SetName("WavySpriteMaterial");
        // The material the renderer held may be shared with others: it is let go, not freed.
        if (renderer != nullptr) {
            renderer->sharedMaterial = {};
        }
    }
    if (renderer != nullptr && !renderer->sharedMaterial) {
        renderer->sharedMaterial = platform::Ref<platform::Material>(_work->mat.get());
    }
}

void WavySprite::GenerateMesh() {
    Working& w = *_work;
    w.vertices.clear();
    w.uvs.clear();
    w.colors.clear();
    // The limits apply to these local copies; the fields keep the values they were given. Each
    // count of inner lines adds two border lines, so 10 by 10 gives 12 by 12 vertices.
    const int dx = std::clamp(divisionsX, 0, MostDivisions);
    const int dy = std::clamp(divisionsY, 0, MostDivisions);
    const int nx = dx + 2;
    const int ny = dy + 2;
    // Room for one quad per vertex, though only (nx - 1) * (ny - 1) are filled: 121 of 144 for the
    // default grid. The remaining indices stay 0 and form triangles with three equal corners,
    // which cover no area.
    w.triangles.assign(static_cast<std::size_t>(nx) * static_cast<std::size_t>(ny) * 6, 0);
    int quad = 0;
    for (int r = 0; r < ny; ++r) {
        const float v = static_cast<float>(r) / static_cast<float>(dy + 1);
        for (int c = 0; c < nx; ++c) {
            const float u = static_cast<float>(c) / static_cast<float>(dx + 1);
            // The object's origin is the middle of the bottom edge: x runs to half the width on
            // either side, y from 0 up to the height.
            w.vertices.emplace_back((u - 0.5f) * meshWidth, v * meshHeight, 0.0f);
            w.uvs.emplace_back(u, v, 0.0f);
            // The first row and column have no neighbours below or to the left, so quads start at
            // the second of each, with k as the upper right corner.
            if (r > 0 && c > 0) {
                const int k = r * nx + c;
                const int at = quad * 6;
                // Two clockwise triangles sharing a diagonal. With nx 12 and k 13, the corners are
                // 0, 12, 13 and 13, 1, 0.
                const int corners[6] = {k - nx - 1, k - 1, k, k, k - nx, k - nx - 1};
                std::copy(std::begin(corners), std::end(corners), w.triangles.begin() + at);
                ++quad;
            }
        }
    }
    platform::Mesh& mesh = *w.mesh;
    // The coordinates below are appended rather than assigned, so the mesh has to be emptied
    // first.
    mesh.Clear();
    mesh.vertices = w.vertices;
    mesh.uv.reserve(w.uvs.size());
    for (const glm::vec3& uv : w.uvs) {
        mesh.uv.emplace_back(uv.x, uv.y);
    }
    // Nothing fills this list: the tint reaches the picture through the material's "_Color".
    mesh.colors = w.colors;
    mesh.triangles = w.triangles;
}

// The tint passes as unchanged within about 0.00001 of distance, and the other settings are
// compared exactly. The mesh width and height are not compared, so setting them by hand rebuilds
// nothing by itself.
void WavySprite::Update() {
    Working& w = *_work;
    const bool unchanged =
        w.applied && texture == w._texture && ColorDistanceSquared(tint, w._tint) < 9.9999994e-11f &&
        divisionsX == w._divisionsX && divisionsY == w._divisionsY && w._waveDirection == waveDirection &&
        w._staticSide == staticSide && waveFrequency == w._waveFrequency && waveForce == w._waveForce &&
        waveSpeed == w._waveSpeed && sortingLayer == w._sortingLayer && orderInLayer == w._orderInLayer;
    if (!unchanged) {
        Apply();
    }
}

void WavySprite::Apply() {
    Working& w = *_work;
    SetUpMeshAndMaterial();
    platform::Material& material = *w.mat;
    w._divisionsX = divisionsX;
    w._divisionsY = divisionsY;
    // The recorded direction starts empty, so the first pass writes the property even for the
    // default value; the held side below works the same way.
    if (w._waveDirection != waveDirection) {
        w._waveDirection = waveDirection;
        material.SetFloat("_WaveDirection", waveDirection == waveDirections::Vertical ? 0.0f : 1.0f);
    }
    if (w._staticSide != staticSide) {
        w._staticSide = staticSide;
        // Indexed by objSides in its declared order (Top, Right, Bottom, Left, None) and yielding
        // the codes WaveOffset switches on. Reordering the enum means reordering this table.
        static constexpr float sideValues[] = {1.0f, 2.0f, 3.0f, 4.0f, 0.0f};
        material.SetFloat("_StaticSide", sideValues[static_cast<int>(staticSide)]);
    }
    w._waveFrequency = waveFrequency;
    w._waveForce = waveForce;
    w._waveSpeed = waveSpeed;
    material.SetFloat("_WaveFrequency", waveFrequency);
    material.SetFloat("_WaveForce", waveForce);
    material.SetFloat("_WaveSpeed", waveSpeed);
    // The first pass comes through here whatever the name, so the material's picture and the
    // proportions are set at least once.
    if (!w.applied || texture != w._texture) {
        w._texture = texture;
        platform::Texture* picture = texture.empty() ? nullptr : platform::Texture::Load(texture);
        material.SetTexture("_MainTex", picture);
        const float width = picture != nullptr ? static_cast<float>(picture->width()) : 0.0f;
        const float height = picture != nullptr ? static_cast<float>(picture->height()) : 0.0f;
        // With no picture or no usable size, the grid falls back to a unit square.
        if (width <= 0.0f || height <= 0.0f) {
            meshWidth = 1.0f;
            meshHeight = 1.0f;
        } else if (width > height) {
            // A picture of 200 by 100 gives 1 by 0.5; one of 100 by 200 takes the last branch and
            // gives 0.5 by 1.
            meshWidth = 1.0f;
            meshHeight = height / width;
        } else {
            meshWidth = width / height;
            meshHeight = 1.0f;
        }
    }
    w._tint = tint;
    material.SetColor("_Color", tint);
    if (sortingLayer != w._sortingLayer || orderInLayer != w._orderInLayer) {
        if (auto* renderer = GetComponent<platform::MeshRenderer>()) {
            const auto& layers = platform::SortingLayer::layers();
            // A rank outside the layer list leaves the renderer's layer name as it was, while the
            // order is still written.
            if (sortingLayer >= 0 && static_cast<std::size_t>(sortingLayer) < layers.size()) {
                renderer->sortingLayerName = layers[static_cast<std::size_t>(sortingLayer)];
            }
            renderer->sortingOrder = orderInLayer;
        }
        // Recorded even when no renderer took the values, or Update would see a difference and
        // apply everything again each frame.
        w._sortingLayer = sortingLayer;
        w._orderInLayer = orderInLayer;
    }
    w.applied = true;
    // Last, because the texture step above may have changed the width and height the grid is built
    // from.
    GenerateMesh();
}

void RegisterWavySpriteTypes() {
    platform::Shader::Register(ShaderName, platform::ShaderProgram{&WaveVertices});
    platform::RegisterEnum<WavySprite::waveDirections>(
        "Tamboro.ZibboGloomfen.WavySprite.waveDirections",
        {{"Vertical", WavySprite::waveDirections::Vertical},
         {"Horizontal", WavySprite::waveDirections::Horizontal}});
    platform::RegisterEnum<WavySprite::objSides>("Tamboro.ZibboGloomfen.WavySprite.objSides",
                                                 {{"Top", WavySprite::objSides::Top},
                                                  {"Right", WavySprite::objSides::Right},
                                                  {"Bottom", WavySprite::objSides::Bottom},
                                                  {"Left", WavySprite::objSides::Left},
                                                  {"None", WavySprite::objSides::None}});
    platform::RegisterClass<WavySprite, platform::Behaviour>("Tamboro.ZibboGloomfen.WavySprite")
        .Field("texture", &WavySprite::texture)
        .Field("tint", &WavySprite::tint)
        .Field("divisionsX", &WavySprite::divisionsX)
        .Field("divisionsY", &WavySprite::divisionsY)
        .Field("waveDirection", &WavySprite::waveDirection)
        .Field("staticSide", &WavySprite::staticSide)
        .Field("waveFrequency", &WavySprite::waveFrequency)
        .Field("waveForce", &WavySprite::waveForce)
        .Field("waveSpeed", &WavySprite::waveSpeed)
        .Field("meshWidth", &WavySprite::meshWidth)
        .Field("meshHeight", &WavySprite::meshHeight)
        .Field("sortingLayer", &WavySprite::sortingLayer)
        .Field("orderInLayer", &WavySprite::orderInLayer);
}

} // namespace Tamboro::ZibboGloomfen
