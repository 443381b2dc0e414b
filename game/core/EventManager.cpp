// Bind, unbind and the list bookkeeping behind raises; the raise itself is a
// template in the header so each call site checks its own signature.
#include "game/core/EventManager.h"

#include <algorithm>
#include <string>

#include "engine/core/Debug.h"

namespace game {

EventManager::~EventManager() {
    if (instance == this) instance = nullptr;
}

void EventManager::InitManager() {
    engine::Debug::Log(std::string("Begin Init ") + kClassName);
    instance = this;
    allEvent.clear();
}

void EventManager::BindEvent(GameEventType eventType, engine::Object* target, std::function<void()> fun) {
    BindEventToMap(eventType, target, EventHandler::Make<>(std::move(fun)));
}

void EventManager::BindEventToMap(GameEventType eventType, engine::Object* target, EventHandler fun) {
    if (!target) return;
    if (!fun.valid()) {
        engine::Debug::LogWarning(std::string("EventManager: ") + target->name() + " bound an empty handler to " +
                                  GameEventTypeName(eventType) + "; ignored");
        return;
    }
    DelegateList& list = allEvent[eventType];
    bool sawDestroyed = false;
    for (const DelegateInfo& d : list) {
        // a destroyed entry may share the address of a new object: it is not that object's binding
        if (!d.alive()) {
            sawDestroyed = true;
            continue;
        }
        if (d.target == target) return;  // the first binding of a target stays
    }
    auto& items = list.Writable();
    if (sawDestroyed) std::erase_if(items, [](const DelegateInfo& d) { return !d.alive(); });
    items.emplace_back(target, std::move(fun));
}

void EventManager::RemoveTarget(DelegateList& list, engine::Object* target) {
    bool sawDestroyed = false;
    size_t match = list.size();
    for (size_t i = 0; i < list.size(); ++i) {
        const DelegateInfo& d = list[i];
        if (!d.alive()) sawDestroyed = true;
        else if (match == list.size() && d.target == target) match = i;
    }
    if (match == list.size() && !sawDestroyed) return;
    auto& items = list.Writable();
    if (match < items.size()) {
        items[match].fun.Retire();
        items.erase(items.begin() + static_cast<std::ptrdiff_t>(match));
    }
    if (sawDestroyed) std::erase_if(items, [](const DelegateInfo& d) { return !d.alive(); });
}

void EventManager::UnbindEvent(engine::Object* target, GameEventType eventType) {
    if (!target) return;
    auto it = allEvent.find(eventType);
    if (it == allEvent.end()) return;
    RemoveTarget(it->second, target);
}

void EventManager::UnbindAllEvent(engine::Object* target) {
    if (!target) return;
    for (auto& [eventType, list] : allEvent) RemoveTarget(list, target);
}

std::shared_ptr<const DelegateList::Items> EventManager::Snapshot(GameEventType eventType) {
    auto it = allEvent.find(eventType);
    if (it == allEvent.end()) return nullptr;
    return it->second.items_;
}

void EventManager::DropDestroyed(GameEventType eventType) {
    // looked up again: a handler may have reset the whole table
    auto it = allEvent.find(eventType);
    if (it == allEvent.end()) return;
    DelegateList& list = it->second;
    if (std::none_of(list.begin(), list.end(), [](const DelegateInfo& d) { return !d.alive(); })) return;
    std::erase_if(list.Writable(), [](const DelegateInfo& d) { return !d.alive(); });
}

}  // namespace game
