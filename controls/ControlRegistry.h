#pragma once
// The live value-bound controls in the order they were created, so that the
// per-window InitAll and PassAll can visit the controls of one exact class on
// one window in the order of its form.
#include <QPointer>
#include <QWidget>
#include <typeinfo>
#include <vector>

namespace ControlRegistry {

// Called by each control's constructor and destructor.
void Add(QWidget* control);
void Remove(QWidget* control);

// Live controls whose dynamic class is exactly `cls` and whose top-level
// window is owner's window, in creation order. Guarded pointers, so a handler
// that deletes a control during the walk is safe.
std::vector<QPointer<QWidget>> OnWindowOfExactClass(const QWidget* owner, const std::type_info& cls);

// Calls f(T&) on each such control still alive when its turn comes.
template <class T, class F>
void ForEachExact(const QWidget* owner, F&& f) {
  for (const QPointer<QWidget>& control : OnWindowOfExactClass(owner, typeid(T))) {
    if (control) f(static_cast<T&>(*control.data()));
  }
}

}  // namespace ControlRegistry
