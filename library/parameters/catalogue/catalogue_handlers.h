// library/parameters/catalogue/catalogue_handlers.h
#pragma once

#include "library/parameters/catalogue/parameter_catalogue.h"
#include "platform/foundation/config.h"

#include <array>
#include <variant>

// The standard list pair, bound to most drop lists of the catalogue. A drop list stores the decimal text of the
// chosen list index, counted from 0.

// The list text at the item's integer value (read through its decode handler), the value held to the list:
// below 0 counts as 0, beyond the last index as the last. An empty list gives empty text. `display` makes no
// difference.
void CfgParamsReadOnlyDropGetText(TMCfgParam& sender, QString& text, bool display);
// Stores the chosen list index as the integer value (through the encode handler) when it lies within the list;
// anything else (a typed text, no choice) leaves the value. The typed text itself is ignored.
void CfgParamsReadOnlyDropSetText(TMCfgParam& sender, const QString& text, int index);

// The handler bodies behind the catalogue's handler ids. The code that owns the handlers (the system data
// module) fills one slot per id at start-up; building a group copies the filled slots into the items' events and
// leaves the events of empty slots empty, so the platform's default behaviour serves them. A new registry holds
// the standard list pair.
class TCfgHandlerRegistry {
public:
    TCfgHandlerRegistry();

    // Each binds `handler` to `id`; an empty handler empties the slot. Raises EMException when the id's handler
    // serves another event, or for None.
    void BindGetText(TCfgHandlerId id, TMCfgParam::TGetTextEvent handler);
    void BindSetText(TCfgHandlerId id, TMCfgParam::TSetTextEvent handler);
    void BindBtnClick(TCfgHandlerId id, TMCfgParam::TBtnClickEvent handler);
    void BindEncode(TCfgHandlerId id, TMCfgParam::TEncodeEvent handler);
    void BindDecode(TCfgHandlerId id, TMCfgParam::TDecodeEvent handler);
    void BindPrepareDropList(TCfgHandlerId id, TMCfgParam::TPrepareDropListEvent handler);
    void BindPrepareCalendar(TCfgHandlerId id, TMCfgParam::TPrepareCalendarEvent handler);
    void BindSetDateTime(TCfgHandlerId id, TMCfgParam::TSetDateTimeEvent handler);

    bool IsBound(TCfgHandlerId id) const;

    // Sets all eight events of `item` from `handlers`: the bound body of each id, or empty.
    void Apply(TMCfgParam& item, const TCatalogueHandlers& handlers) const;

private:
    using Slot = std::variant<std::monostate, TMCfgParam::TGetTextEvent, TMCfgParam::TSetTextEvent,
                              TMCfgParam::TBtnClickEvent, TMCfgParam::TEncodeEvent, TMCfgParam::TDecodeEvent,
                              TMCfgParam::TPrepareDropListEvent, TMCfgParam::TPrepareCalendarEvent,
                              TMCfgParam::TSetDateTimeEvent>;

    template <class Handler>
    void Put(TCfgHandlerId id, TCfgEvent event, Handler handler);
    template <class Handler>
    Handler Get(TCfgHandlerId id) const;

    std::array<Slot, kCfgHandlerIdCount> slots_;
};
