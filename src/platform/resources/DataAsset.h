#pragma once

#include "platform/object/Object.h"

#include <string>

namespace platform {

/// A data asset: a named object that lives outside every scene, loaded from the built-in
/// resources or made at run time. Data assets of the system derive from it.
class DataAsset : public Object {
public:
    DataAsset() = default;
    DataAsset(const DataAsset& other) : Object(other), _name(other._name) {}

    const std::string& name() const override { return _name; }
    void SetName(std::string name) override { _name = std::move(name); }

private:
    std::string _name;
};

} // namespace platform
