#pragma once
class RandomGenerator {};
