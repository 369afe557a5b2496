# The scenario's `config` lines write the run's own copy of the configuration.
own AudioConfig.cfg
