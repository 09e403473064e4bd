// library/goods/goods_texts.h
#pragma once

#include <QString>

// The texts of three small goods codes, as the goods card, the goods lists and the documents show them in combo
// boxes and columns. Codes outside their range give the empty text.

// Storage kind (first position of Rezerwa1): 0 pallets, 1 mixed, 2 layers.
QString PodajNazweSkladowania(int skladowanie);
// Order status (StatusZam) 0..3; with `myslnik` code 0 is a dash instead of "nie ustawiono".
QString PodajNazweStatusuZam(int status, bool myslnik);
// Hide-on-register mode (UkrycNaKasie) 0..2.
QString PodajNazweNieTakUsun(int tryb);
