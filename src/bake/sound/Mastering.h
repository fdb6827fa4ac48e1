#pragma once

#include "bake/sound/Signal.h"

namespace tov::bake
{

// How loud a signal seems while it sounds: its mean level over tenths of a second, weighted for the ear, without the
// quiet ones. 0 for silence.
double LoudnessOf(const Signal& signal);

void RemoveRumble(Signal& signal);
// Adds a small room, and lengthens the signal by its tail.
void AddReverb(Signal& signal, double amount);
// Lays whatever rings on past the end over the beginning, so that the end leads into it without a seam.
void WrapIntoLoop(Signal& signal, size_t frames);
void FadeOut(Signal& signal, double seconds);
// Cuts the inaudible end and fades out what is left of it.
void TrimTail(Signal& signal);
// Brings a signal to a loudness (in decibels below full scale), or as near as it goes without clipping.
void Normalise(Signal& signal, double decibels);

} // namespace tov::bake
