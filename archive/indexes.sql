-- The indexes of the archive, made after the bulk load. They serve the statements the control
-- runs: time windows and orderings on the time stamps, joins by alarm and event id, and the
-- attribute joins (the attribute-value tables are keyed for them in schema.sql).

CREATE INDEX ix_Tags_Node ON Tags(NodeID);
CREATE INDEX ix_Alarms_StartTime ON Alarms(StartTime);
CREATE INDEX ix_Alarms_EndTime ON Alarms(EndTime);
CREATE INDEX ix_Alarms_Tag ON Alarms(TagID);
CREATE INDEX ix_AlarmHistory_TimeStamp ON AlarmHistory(TimeStamp);
CREATE INDEX ix_AlarmHistory_Alarm ON AlarmHistory(AlarmID, TimeStamp);
CREATE INDEX ix_Events_TimeStamp ON Events(TimeStamp);
CREATE INDEX ix_Events_Alarm ON Events(AlarmID);
-- Statistics for the planner, from a sample of each index (enough to rank them).
PRAGMA analysis_limit=400;
ANALYZE;
