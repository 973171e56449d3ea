/*
 * Keeps one process-wide list of controls in insertion order and answers each lookup with a
 * filtered snapshot, so the list may change while a caller walks the result.
 */
#include "ControlRegistry.h"

#include <algorithm>

namespace ControlRegistry {
namespace {

std::vector<QWidget*>& Live() {
  static std::vector<QWidget*> live;
  return live;
}

}  // namespace

void Add(QWidget* control) { Live().push_back(control); }

void Remove(QWidget* control) {
  auto& live = Live();
  live.erase(std::remove(live.begin(), live.end(), control), live.end());
}

std::vector<QPointer<QWidget>> OnWindowOfExactClass(const QWidget* owner, const std::type_info& cls) {
  std::vector<QPointer<QWidget>> found;
  if (owner == nullptr) return found;
  const QWidget* window = owner->window();
  for (QWidget* control : Live()) {
    // Dereferencing makes typeid report the dynamic class, so derived controls do not match.
    if (typeid(*control) == cls && control->window() == window) found.emplace_back(control);
  }
  return found;
}

}  // namespace ControlRegistry
