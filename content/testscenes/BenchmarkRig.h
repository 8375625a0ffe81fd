// The silent benchmark's rig: its camera and the objects of its CPU pass (cubes) and GPU pass (planes).
#pragma once

class Engine;

inline constexpr const char* kBenchmarkRigTemplate = "BenchmarkRig";

void RegisterBenchmarkRig(Engine& engine);
