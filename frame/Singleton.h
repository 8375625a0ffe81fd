// The three component bases that give a manager its single reachable instance.
//
// ZUNO::Singleton<T>       persistent managers: found lazily, `instanced` set once found; a duplicate destroys
//                          itself (the component alone); a root object survives every scene load.
// ZUNO::SceneSingleton<T>  per-scene controllers: the newest component becomes the instance; cleared when one
//                          is destroyed.
// Singleton<T>             lazy lookup only.
//
// Every T has its own static storage. The stored reference is a Ref, so a destroyed manager reads as absent even
// when a subclass replaced the destruction hook and never cleared it. An ask that finds none is remembered
// (SingletonLookup): the scenes are walked again only once something could have brought one.
#pragma once

#include "frame/GameHost.h"
#include "frame/SingletonLookup.h"
#include "platform/engine.h"

// The first live component of type T across the loaded scenes of the attached engine, or null.
template <class T>
T* FindLiveComponent()
{
    Engine* engine = GameHost::TryEngine();
    return engine ? engine->FindObjectOfType<T>() : nullptr;
}

// The stored instance, else the first live T; a miss is remembered until something could have brought one.
template <class T>
T* FindSingleton(Ref<T>& stored, SingletonLookup& lookup)
{
    if (T* current = stored.get()) return current;
    if (lookup.NoneExists() || lookup.MissStillHolds()) return nullptr;
    stored = FindLiveComponent<T>();
    T* found = stored.get();
    if (!found) lookup.RememberMiss();
    return found;
}

namespace ZUNO {

template <class T>
class Singleton : public Component {
public:
    static T* instance()
    {
        T* found = FindSingleton(_instance, lookup);
        if (found) instanced = true;
        return found;
    }
    static inline bool instanced = false;

protected:
    Singleton() { lookup.Made(); }
    ~Singleton() override { lookup.Gone(); }
    void Awake() override
    {
        T* current = instance();
        if (current && current != static_cast<Component*>(this)) {
            engine().Destroy(*this);
            return;
        }
        if (!transform().parent()) engine().DontDestroyOnLoad(gameObject());
    }
    void OnDestroy() override
    {
        _instance = nullptr;
        instanced = false;
    }

private:
    static inline Ref<T> _instance;
    static inline SingletonLookup lookup;
};

template <class T>
class SceneSingleton : public Component {
public:
    static T* instance() { return FindSingleton(_instance, lookup); }
    static void RemoveInstance()
    {
        T* stored = _instance.get();
        if (!stored) return;
        _instance = nullptr;
        stored->engine().Destroy(*stored);
    }

protected:
    SceneSingleton() { lookup.Made(); }
    ~SceneSingleton() override { lookup.Gone(); }
    void Awake() override
    {
        if (_instance.get() != static_cast<Component*>(this)) _instance = static_cast<T*>(this);
    }
    void OnDestroy() override { _instance = nullptr; }

private:
    static inline Ref<T> _instance;
    static inline SingletonLookup lookup;
};

}  // namespace ZUNO

template <class T>
class Singleton : public Component {
public:
    static T* instance() { return FindSingleton(_instance, lookup); }

protected:
    Singleton() { lookup.Made(); }
    ~Singleton() override { lookup.Gone(); }

private:
    static inline Ref<T> _instance;
    static inline SingletonLookup lookup;
};
