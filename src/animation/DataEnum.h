#pragma once

#include <string>

namespace Tamboro::Tools {

/// A stored selection of a named entry within an item (a scene object, a bank). `init` is run-time
/// only: whether the name has been resolved against the item.
template <class T> class DataEnum {
public:
    virtual ~DataEnum() = default;

    bool init = false;
    T item{};
    std::string trigger;
    int index = 0;

    virtual T Item() const { return item; }
    virtual void SetItem(T value) { item = std::move(value); }
    virtual std::string Trigger() const { return trigger; }
    virtual void SetTrigger(std::string value) { trigger = std::move(value); }
    virtual int Index() const { return index; }
    virtual void SetIndex(int value) { index = value; }

protected:
    DataEnum() = default;
    DataEnum(const DataEnum&) = default;
    DataEnum& operator=(const DataEnum&) = default;
};

} // namespace Tamboro::Tools
