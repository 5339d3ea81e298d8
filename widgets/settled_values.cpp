#include "widgets/settled_values.h"

#include <QObject>
#include <QWidget>
#include <vector>

namespace {

class SettledListeners : public QObject {
    Q_OBJECT

  public:
    using QObject::QObject;
    std::vector<std::function<void()>> listeners;
};

SettledListeners* ListenersOf(const QWidget& window) {
    return window.findChild<SettledListeners*>(QString(), Qt::FindDirectChildrenOnly);
}

}  // namespace

void NotifyValuesSettled(QWidget& window) {
    if (SettledListeners* listeners = ListenersOf(window)) {
        for (const auto& listener : listeners->listeners)
            listener();
    }
}

void OnValuesSettled(QWidget& window, std::function<void()> listener) {
    SettledListeners* listeners = ListenersOf(window);
    if (listeners == nullptr)
        listeners = new SettledListeners(&window);
    listeners->listeners.push_back(std::move(listener));
}

#include "settled_values.moc"
