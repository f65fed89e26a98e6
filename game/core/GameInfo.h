#pragma once
// The record of the current run and a few application-wide flags.

struct GameInfo {
    int levelId = 0;           // level being played, 0 = tutorial
    int runDiamond = 0;        // diamonds picked up this run
    int runCoin = 0;           // coins picked up this run
    int runScore = 0;          // summed scores of killed enemies
    float scrollSpeed = 8.0f;  // world scroll, design pixels per frame
    float starRatio1 = 0.0f;   // shares of the level's enemies for 1, 2, 3 stars
    float starRatio2 = 0.0f;
    float starRatio3 = 0.0f;
    int killCount = 0;         // enemies killed this run
    bool exitOnCancel = false; // set by the host
    bool homeReady = false;    // the home screen finished loading
    int reviveCount = 0;       // revives bought this run
    int equId = 0;             // equipment the run flies with (the loadout's), 0: none
    float equValue = 0.0f;     // its value at the run's level (8005: the diamond multiplier)
};

extern GameInfo g_GameInfo;
