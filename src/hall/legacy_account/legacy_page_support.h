/// What the older account pages add to the hall's page mechanics: taps that answer only while their page lives,
/// hints from the clue texts under the clue title, and the busy overlay of the application object.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "engine/scene/events.h"
#include "hall/pages/page_kit.h"

class CInputLimit;

namespace engine {
class TextField;
class Widget;
}  // namespace engine

namespace legacy_account {

/// `pages::onTap`, with the action running only while `owner` lives.
engine::Widget* onTap(engine::Widget* root, std::string_view name, std::weak_ptr<void> owner,
                      std::function<void()> action);

/// Keeps what is typed into the box to the bytes that the limit's digits-and-letters filter lets through, so
/// that no Chinese character gets into a password or a paper number.
void limitTyping(engine::TextField* box, std::shared_ptr<const CInputLimit> limit);

/// A clue text in the one-button box, under the clue title.
void showClue(const std::string& key);
void busy(bool on);

/// The event's payload as `T`, or null when it came without one.
template <class T>
const T* payloadOf(engine::CustomEvent* event) {
    return event ? static_cast<const T*>(event->data()) : nullptr;
}

}  // namespace legacy_account
