// library/base/modules/root_module.cpp
#include "library/base/modules/root_module.h"

#include <QtGlobal>

#include <exception>

void TDmORXWDBaseDeleter::operator()(TDmORXWDBase* module) const noexcept {
    TDmORXWDBase::Free(module);
}

TDmORXWDBase::TDmORXWDBase(QObject* owner) : QObject(owner) {
    if (owner != nullptr) {
        // QObject emits `destroyed` before it deletes its children, so an owned module still runs its
        // before-destruction step with every derived part alive. The connection goes with this module.
        QObject::connect(owner, &QObject::destroyed, this, [this] { RunBeforeDestruction(); },
                         Qt::DirectConnection);
    }
}

TDmORXWDBase::~TDmORXWDBase() {
    if (state_ == State::Ready) {
        qWarning("TDmORXWDBase: a data module was deleted without its before-destruction step; free it with "
                 "TDmORXWDBase::Free or its owner");
    }
}

void TDmORXWDBase::RunAfterConstruction() {
    if (state_ != State::Constructed) {
        return;
    }
    state_ = State::Constructing;
    AfterConstruction();
    state_ = State::Ready;
}

void TDmORXWDBase::RunBeforeDestruction() noexcept {
    if (state_ == State::Destroying) {
        return;
    }
    state_ = State::Destroying;
    try {
        BeforeDestruction();
    } catch (const std::exception& e) {
        qWarning("TDmORXWDBase: the before-destruction step failed: %s", e.what());
    } catch (...) {
        qWarning("TDmORXWDBase: the before-destruction step failed");
    }
}

void TDmORXWDBase::Free(TDmORXWDBase* module) noexcept {
    if (module == nullptr) {
        return;
    }
    module->RunBeforeDestruction();
    delete module;
}
