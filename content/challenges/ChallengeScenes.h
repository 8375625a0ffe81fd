// The twelve challenge scenes, each loaded additively over the driving scene: the kind's manager with its
// challenge, sector and start, a travelling timeline over the course, and the course itself (speed traps and a
// finish, a chain of checkpoints with verge sensors, or an arena of crashable groups).
#pragma once

#include <vector>

#include "frame/Scenes.h"
#include "platform/math.h"
#include "playerdata/ChallengeID.h"

class Engine;

namespace ChallengeCourses {

// A course point: where it stands and which way the road runs there (degrees about the up axis; 90 is east).
struct CoursePoint {
    Vector3 position;
    float heading = 90.0f;
    Quaternion rotation() const { return Quaternion::Euler(0.0f, heading, 0.0f); }
};

struct RadarCourse {
    Scenes scene;
    ChallengeID id;
    Scenes sector;
    CoursePoint start;
    std::vector<CoursePoint> traps;
    CoursePoint finish;
};

struct TrialCourse {
    Scenes scene;
    ChallengeID id;
    Scenes sector;
    CoursePoint start;
    std::vector<CoursePoint> checkpoints;
    CoursePoint finish;
};

// Rows of crashable groups ahead of the start, `across` groups to a row spread over `width` metres.
struct ArenaCourse {
    Scenes scene;
    ChallengeID id;
    Scenes sector;
    CoursePoint start;
    int rows;
    int across;
    float width;
};

const std::vector<RadarCourse>& RadarCourses();
const std::vector<TrialCourse>& TrialCourses();
const std::vector<ArenaCourse>& ArenaCourses();

}  // namespace ChallengeCourses

void RegisterChallengeScenes(Engine& engine);
