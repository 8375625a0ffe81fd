// A pool of interface list items by kind (the workshop's lists). Free items wait inactive under the pool's own
// object; GetItem hands out the last one returned, or makes a new one when none is free, so the pool grows to the
// largest number of items out at once.
#pragma once

#include <map>
#include <vector>

#include "platform/component.h"
#include "platform/engine.h"
#include "platform/game_object.h"

class UIPool : public Component {
public:
    enum class PoolType { colorPool = 0, imagePool = 1, skinPool = 2, windowPool = 3, smokePool = 4, neonPool = 5 };

    template <class T>
    struct UIPoolData {
        PoolType poolType = PoolType::colorPool;
        Ref<T> item;   // the template of the kind
        int count = 0;
    };

    template <class T>
    void Initialize(const std::vector<UIPoolData<T>>& poolData)
    {
        pools.clear();
        templates.clear();
        for (const UIPoolData<T>& entry : poolData) {
            templates[entry.poolType] = Ref<Component>(entry.item.get());
            std::vector<Ref<Component>>& free = pools[entry.poolType];
            for (int i = 0; i < entry.count; ++i) {
                T* item = InstantiateItem<T>(entry.item.get());
                if (!item) continue;
                item->transform().SetParent(&transform(), true);
                free.emplace_back(item);
            }
        }
    }

    // Inactive: the caller places, sets up and activates it.
    template <class T>
    T* GetItem(PoolType poolType, Transform* parent)
    {
        std::vector<Ref<Component>>& free = pools[poolType];
        T* item = nullptr;
        while (!item && !free.empty()) {
            item = dynamic_cast<T*>(free.back().get());
            free.pop_back();
        }
        if (!item) item = InstantiateItem<T>(dynamic_cast<T*>(templates[poolType].get()));
        if (item) item->transform().SetParent(parent, true);
        return item;
    }

    template <class T>
    void ReturnItem(T* item, PoolType poolType)
    {
        if (!item) return;
        if (item->gameObject().activeSelf()) item->gameObject().SetActive(false);
        pools[poolType].emplace_back(item);
        item->transform().SetParent(&transform(), true);
        item->transform().SetLocalPosition({});
    }

    template <class T>
    void ReturnItems(const std::vector<T*>& items, PoolType poolType)
    {
        for (T* item : items) ReturnItem(item, poolType);
    }

    template <class T>
    T* InstantiateItem(const T* itemTemplate)
    {
        if (!itemTemplate) return nullptr;
        GameObject* copy = engine().Instantiate(itemTemplate->gameObject(),
                                                {.position = Vector3{}, .rotation = Quaternion::identity()});
        if (!copy) return nullptr;
        copy->SetActive(false);
        return copy->GetComponent<T>();
    }

    std::map<PoolType, std::vector<Ref<Component>>> pools;
    std::map<PoolType, Ref<Component>> templates;
};
