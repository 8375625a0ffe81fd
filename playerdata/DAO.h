// The base of every saved record: the flag that says the record changed since it was last written. Setters of
// the records set it; only dirty records are written at a save.
#pragma once

#include <utility>

class DAO {
public:
    virtual ~DAO() = default;

    bool dirty() const { return _dirty; }
    void SetDirty(bool value) { _dirty = value; }

    template <class V>
    void Fields(V& v)
    {
        v.NotSerialized("_dirty", _dirty);
    }

protected:
    // "changed": a different value marks the record dirty; an equal one changes nothing.
    template <class T, class U>
    bool SetChanged(T& field, U&& value)
    {
        const bool changed = !(field == value);
        if (changed) _dirty = true;
        field = std::forward<U>(value);
        return changed;
    }
    // "always": the record is dirty even when the value is the same.
    template <class T, class U>
    void SetAlways(T& field, U&& value)
    {
        _dirty = true;
        field = std::forward<U>(value);
    }

    DAO() = default;
    DAO(const DAO&) = default;
    DAO& operator=(const DAO&) = default;

private:
    bool _dirty = false;
};
