/*
 * Fills the ClassRegistry with the particle enumerations, the plain records held in fields, and
 * the ParticleSystem class, so that data can name them and set their fields. Each chained call
 * pairs a spelling with a member pointer, and the builder derives the reader and writer from the
 * member's type. The strings are the names data uses: a C++ member can be renamed freely, but
 * changing a string breaks data that spells it the old way.
 */
#include "platform/TypeRegistrations.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/reflection/ClassRegistry.h"

namespace platform {

void RegisterParticleTypesTypes() {
    // RegisterEnum stores just the pairs it is given, so a new enumerator needs its own pair here
    // before data can name it.
    RegisterEnum<ParticleShapeType>("ParticleShapeType", {{"Point", ParticleShapeType::Point},
                                                          {"Circle", ParticleShapeType::Circle},
                                                          {"Box", ParticleShapeType::Box}});
    RegisterEnum<ParticleSimulationSpace>(
        "ParticleSimulationSpace",
        {{"Local", ParticleSimulationSpace::Local}, {"World", ParticleSimulationSpace::World}});
    // Records get no factory or clone function; a default-constructible one gets makeRecord
    // instead.
    RegisterRecord<ParticleShape>("ParticleShape")
        .Field("type", &ParticleShape::type)
        .Field("radius", &ParticleShape::radius)
        .Field("box", &ParticleShape::box)
        .Field("direction", &ParticleShape::direction)
        .Field("arc", &ParticleShape::arc);
    RegisterRecord<ParticleBurst>("ParticleBurst")
        .Field("time", &ParticleBurst::time)
        .Field("count", &ParticleBurst::count)
        .Field("cycles", &ParticleBurst::cycles)
        .Field("interval", &ParticleBurst::interval);
    RegisterRecord<GradientKey>("GradientKey")
        .Field("time", &GradientKey::time)
        .Field("color", &GradientKey::color);
    RegisterRecord<ColorGradient>("ColorGradient").Field("keys", &ColorGradient::keys);
    // Renderer is stored as the base type, so its fields belong in its own registration and are
    // not repeated here.
    RegisterClass<ParticleSystem, Renderer>("ParticleSystem")
        .Field("duration", &ParticleSystem::duration)
        .Field("loop", &ParticleSystem::loop)
        .Field("playOnAwake", &ParticleSystem::playOnAwake)
        .Field("prewarm", &ParticleSystem::prewarm)
        .Field("simulationSpace", &ParticleSystem::simulationSpace)
        .Field("startLifetime", &ParticleSystem::startLifetime)
        .Field("startSpeed", &ParticleSystem::startSpeed)
        .Field("startSize", &ParticleSystem::startSize)
        .Field("startRotation", &ParticleSystem::startRotation)
        .Field("angularVelocity", &ParticleSystem::angularVelocity)
        .Field("startColors", &ParticleSystem::startColors)
        .Field("gravity", &ParticleSystem::gravity)
        .Field("drag", &ParticleSystem::drag)
        .Field("colorOverLifetime", &ParticleSystem::colorOverLifetime)
        .Field("sizeOverLifetime", &ParticleSystem::sizeOverLifetime)
        .Field("rateOverTime", &ParticleSystem::rateOverTime)
        .Field("bursts", &ParticleSystem::bursts)
        .Field("shape", &ParticleSystem::shape)
        .Field("maxParticles", &ParticleSystem::maxParticles)
        .Field("randomSeed", &ParticleSystem::randomSeed)
        .Field("sprite", &ParticleSystem::sprite);
}

} // namespace platform
