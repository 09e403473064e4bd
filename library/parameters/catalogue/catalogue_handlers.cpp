// library/parameters/catalogue/catalogue_handlers.cpp
#include "library/parameters/catalogue/catalogue_handlers.h"

#include "platform/foundation/exception.h"

#include <algorithm>

void CfgParamsReadOnlyDropGetText(TMCfgParam& sender, QString& text, bool /*display*/) {
    const int count = static_cast<int>(sender.GetDropList().size());
    if (count == 0) {
        text.clear();
        return;
    }
    const int index = std::clamp(sender.GetAsInteger(), 0, count - 1);
    text = sender.GetDropList().at(index);
}

void CfgParamsReadOnlyDropSetText(TMCfgParam& sender, const QString& /*text*/, int index) {
    if (index >= 0 && index < static_cast<int>(sender.GetDropList().size())) sender.SetAsInteger(index);
}

TCfgHandlerRegistry::TCfgHandlerRegistry() {
    BindGetText(TCfgHandlerId::CfgParamsReadOnlyDropGetText, &CfgParamsReadOnlyDropGetText);
    BindSetText(TCfgHandlerId::CfgParamsReadOnlyDropSetText, &CfgParamsReadOnlyDropSetText);
}

template <class Handler>
void TCfgHandlerRegistry::Put(TCfgHandlerId id, TCfgEvent event, Handler handler) {
    if (id == TCfgHandlerId::None || CfgHandlerEvent(id) != event) {
        throw EMException(QStringLiteral("Procedura \"%1\" nie obsługuje tego zdarzenia parametru")
                              .arg(QString::fromLatin1(CfgHandlerName(id))));
    }
    Slot& slot = slots_[static_cast<std::size_t>(id)];
    if (handler) slot = std::move(handler);
    else slot = std::monostate{};
}

template <class Handler>
Handler TCfgHandlerRegistry::Get(TCfgHandlerId id) const {
    const Handler* handler = std::get_if<Handler>(&slots_[static_cast<std::size_t>(id)]);
    return handler ? *handler : Handler{};
}

void TCfgHandlerRegistry::BindGetText(TCfgHandlerId id, TMCfgParam::TGetTextEvent handler) {
    Put(id, TCfgEvent::GetText, std::move(handler));
}

void TCfgHandlerRegistry::BindSetText(TCfgHandlerId id, TMCfgParam::TSetTextEvent handler) {
    Put(id, TCfgEvent::SetText, std::move(handler));
}

void TCfgHandlerRegistry::BindBtnClick(TCfgHandlerId id, TMCfgParam::TBtnClickEvent handler) {
    Put(id, TCfgEvent::BtnClick, std::move(handler));
}

void TCfgHandlerRegistry::BindEncode(TCfgHandlerId id, TMCfgParam::TEncodeEvent handler) {
    Put(id, TCfgEvent::Encode, std::move(handler));
}

void TCfgHandlerRegistry::BindDecode(TCfgHandlerId id, TMCfgParam::TDecodeEvent handler) {
    Put(id, TCfgEvent::Decode, std::move(handler));
}

void TCfgHandlerRegistry::BindPrepareDropList(TCfgHandlerId id, TMCfgParam::TPrepareDropListEvent handler) {
    Put(id, TCfgEvent::PrepareDropList, std::move(handler));
}

void TCfgHandlerRegistry::BindPrepareCalendar(TCfgHandlerId id, TMCfgParam::TPrepareCalendarEvent handler) {
    Put(id, TCfgEvent::PrepareCalendar, std::move(handler));
}

void TCfgHandlerRegistry::BindSetDateTime(TCfgHandlerId id, TMCfgParam::TSetDateTimeEvent handler) {
    Put(id, TCfgEvent::SetDateTime, std::move(handler));
}

bool TCfgHandlerRegistry::IsBound(TCfgHandlerId id) const {
    return !std::holds_alternative<std::monostate>(slots_[static_cast<std::size_t>(id)]);
}

void TCfgHandlerRegistry::Apply(TMCfgParam& item, const TCatalogueHandlers& handlers) const {
    item.OnGetText = Get<TMCfgParam::TGetTextEvent>(handlers.getText);
    item.OnSetText = Get<TMCfgParam::TSetTextEvent>(handlers.setText);
    item.OnBtnClick = Get<TMCfgParam::TBtnClickEvent>(handlers.btnClick);
    item.OnEncode = Get<TMCfgParam::TEncodeEvent>(handlers.encode);
    item.OnDecode = Get<TMCfgParam::TDecodeEvent>(handlers.decode);
    item.OnPrepareDropList = Get<TMCfgParam::TPrepareDropListEvent>(handlers.prepareDropList);
    item.OnPrepareCalendar = Get<TMCfgParam::TPrepareCalendarEvent>(handlers.prepareCalendar);
    item.OnSetDateTime = Get<TMCfgParam::TSetDateTimeEvent>(handlers.setDateTime);
}
