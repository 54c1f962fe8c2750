// SPDX-License-Identifier: MIT
#include "platform/activation.h"

#include "platform/events.h"

#include <QEvent>
#include <QWidget>

namespace {

class TFirstActivateWatcher : public QObject {
public:
    TFirstActivateWatcher(QWidget* Form, std::function<void()> Handler)
        : QObject(Form)
        , FHandler(std::move(Handler))
    {
        Form->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* Watched, QEvent* Event) override
    {
        if (Event->type() == QEvent::WindowActivate && FHandler) {
            Watched->removeEventFilter(this);
            const std::function<void()> Handler = std::move(FHandler);
            FHandler = nullptr;
            deleteLater();
            RaiseEvent(Handler);
        }
        return false;
    }

private:
    std::function<void()> FHandler;
};

} // namespace

void OnFirstActivate(QWidget* Form, std::function<void()> Handler)
{
    new TFirstActivateWatcher(Form, std::move(Handler));
}
