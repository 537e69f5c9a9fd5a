#pragma once

#include "platform/object/Ref.h"

#include <string>

namespace Tamboro::Tools {

/// A stored selection of a named entry inside an item (a scene object, a bank): the item, the
/// entry's name and, where the item keeps its entries in order, the entry's position. The editing
/// tool stores name and position together.
template <class T> class DataEnum {
public:
    virtual ~DataEnum() = default;

    /// Run time only: the name has been resolved.
    bool init = false;
    platform::Ref<T> item;
    std::string trigger;
    int index = 0;

    virtual T* Item() const { return item.get(); }
    virtual void Item(T* value) { item = value; }
    virtual std::string Trigger() const { return trigger; }
    virtual void Trigger(std::string value) { trigger = std::move(value); }
    virtual int Index() const { return index; }
    virtual void Index(int value) { index = value; }

protected:
    DataEnum() = default;
    DataEnum(const DataEnum&) = default;
    DataEnum& operator=(const DataEnum&) = default;
};

} // namespace Tamboro::Tools
